/*
 * Moves the object each frame by its speeds, wraps it once between the two edge markers and
 * strikes on contact until it ends. The lifetime and both removal operations all go through end(),
 * whose ended_ flag stops movement and strikes from then on. Frame order is move, wrap, then the
 * lifetime test.
 */
#include "skills/loop_skill_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/box_points.h"
#include "presentation/sound_manager.h"
#include "skills/skill_object_contact.h"

namespace game {

void LoopSkillObject::describe(engine::TypeBuilder<LoopSkillObject>& t) {
    t.base<engine::Component>()
        .field("direction", &LoopSkillObject::direction)
        .field("moveSpeed", &LoopSkillObject::moveSpeed)
        .field("moveSpeedY", &LoopSkillObject::moveSpeedY)
        .field("check", &LoopSkillObject::check)
        .op("SetDirection", &LoopSkillObject::SetDirection)
        .op("Remove", &LoopSkillObject::Remove)
        .op("RemoveObject", &LoopSkillObject::RemoveObject)
        .op("MakeExplosionSound", &LoopSkillObject::MakeExplosionSound)
        .op("MakeBlastSound", &LoopSkillObject::MakeBlastSound);
}

void LoopSkillObject::Start() {
    bornAt_ = engine().time.time;
    traceSkillObject(*this, "spawned");
}

// The comparison is exact: any yaw other than 0 counts as turned and moves left for a positive
// moveSpeed.
float LoopSkillObject::sign() const { return transform().eulerAngles().y == 0 ? 1.0f : -1.0f; }

void LoopSkillObject::Update() {
    if (ended_) return;
    const float dt = engine().time.deltaTime;
    engine::Vec3 p = transform().position();
    p.x += moveSpeed * sign() * dt;
    p.y += moveSpeedY * dt;
    transform().setPosition(p);
    wrapAtEdge();
    if (engine().time.time - bornAt_ >= kLifeTime) end("lifetime");
}

void LoopSkillObject::wrapAtEdge() {
    // Set after the one wrap, or from the start through the field: an object that begins with it
    // true never wraps.
    if (check) return;
    BoxPointLeft* left = BoxPointLeft::instance.get();
    BoxPointRight* right = BoxPointRight::instance.get();
    if (!left || !right) return;
    const float leftX = left->transform().position().x, rightX = right->transform().position().x;
    engine::Vec3 p = transform().position();
    // With markers at -10 and 10, an unturned object at 10.3 goes to -10 exactly: the overshoot is
    // dropped. The side is tested with the heading, so an object that starts behind its rear
    // marker is not wrapped by that marker.
    if (sign() > 0 && p.x >= rightX)
        p.x = leftX;
    else if (sign() < 0 && p.x <= leftX)
        p.x = rightX;
    else
        return;
    check = true;
    transform().setPosition({p.x, p.y, 0});
    traceSkillObject(*this, "wrapped");
}

void LoopSkillObject::OnTriggerEnter(engine::Collider2D& other) {
    if (!ended_)
        strikeOnContact(*this, other,
                        {SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::RandomHit, false});
}

// The flag is raised before the destroy call, so a removal and the lifetime falling together trace
// and destroy only once.
void LoopSkillObject::end(const char* cause) {
    if (ended_) return;
    ended_ = true;
    traceSkillObject(*this, "gone", cause);
    engine().destroy(&gameObject());
}

void LoopSkillObject::MakeExplosionSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void LoopSkillObject::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

} // namespace game
