/*
 * Moves the object by its speed each frame and ends it on the first contact that counts, or when
 * the watch names a cause. Start arms the watch before Update asks it, and both endings go through
 * end().
 */
#include "skills/small_skill_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void SmallSkillObject::describe(engine::TypeBuilder<SmallSkillObject>& t) {
    t.base<engine::Component>()
        .field("moveSpeedX", &SmallSkillObject::moveSpeedX)
        .field("moveSpeedY", &SmallSkillObject::moveSpeedY)
        .field("lifeTime", &SmallSkillObject::lifeTime);
}

void SmallSkillObject::Start() {
    watch_.start(*this);
    traceSkillObject(*this, "spawned");
}

void SmallSkillObject::Update() {
    if (spent_) return;
    const float dt = engine().time.deltaTime;
    // Scaled by frame time: a speed of 6 over a 0.02 second frame moves it 0.12 units.
    transform().translate({moveSpeedX * dt, moveSpeedY * dt, 0});
    if (const char* cause = watch_.over(*this, lifeTime)) end(cause);
}

void SmallSkillObject::OnTriggerEnter(engine::Collider2D& other) {
    if (spent_) return;
    if (strikeOnContact(*this, other, {SkillBlow::One, SkillMark::Random, SkillSound::RandomHit, true}))
        end("hit");
}

void SmallSkillObject::end(const char* cause) {
    // Set before the destroy request, so a later callback on this object returns early.
    spent_ = true;
    traceSkillObject(*this, "gone", cause);
    engine().destroy(&gameObject());
}

} // namespace game
