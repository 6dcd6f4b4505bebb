/*
 * Moves a shown object each frame, hands its trigger contacts to strikeOnContact with default
 * settings, and hides it once its watch says it is over.
 */
#include "skills/skill_object_rotated.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void SkillObjectRotated::describe(engine::TypeBuilder<SkillObjectRotated>& t) {
    t.base<engine::Component>()
        .field("moveSpeedX", &SkillObjectRotated::moveSpeedX)
        .field("moveSpeedY", &SkillObjectRotated::moveSpeedY)
        .field("startScaleX", &SkillObjectRotated::startScaleX)
        .field("startScaleY", &SkillObjectRotated::startScaleY)
        .field("lifeTime", &SkillObjectRotated::lifeTime)
        .op("Hide", &SkillObjectRotated::Hide);
}

void SkillObjectRotated::OnEnable() {
    // Started at each enabling, because the same object and watch serve one showing after another.
    watch_.start(*this);
    traceSkillObject(*this, "spawned");
}

void SkillObjectRotated::Update() {
    const float dt = engine().time.deltaTime;
    engine::Vec3 p = transform().position();
    // The speed is added to the position without being rotated: moveSpeedX 5 over a 0.02 s frame
    // adds 0.1 to x.
    transform().setPosition({p.x + moveSpeedX * dt, p.y + moveSpeedY * dt, p.z});
    if (watch_.over(*this, lifeTime)) Hide();
}

void SkillObjectRotated::OnTriggerEnter(engine::Collider2D& other) { strikeOnContact(*this, other, {}); }

void SkillObjectRotated::Hide() {
    // Update and the "Hide" operation both come here; a call on a hidden object changes nothing.
    if (!gameObject().activeSelf()) return;
    transform().setLocalScale({startScaleX, startScaleY, 1});
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
