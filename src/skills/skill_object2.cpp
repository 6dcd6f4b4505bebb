/*
 * Moves a reusable object, strikes on contact and deactivates it when its watch ends; the object
 * itself is never destroyed here.
 */
#include "skills/skill_object2.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void SkillObject2::describe(engine::TypeBuilder<SkillObject2>& t) {
    t.base<engine::Component>()
        .field("moveSpeedX", &SkillObject2::moveSpeedX)
        .field("moveSpeedY", &SkillObject2::moveSpeedY)
        .field("lifeTime", &SkillObject2::lifeTime)
        .op("Hide", &SkillObject2::Hide);
}

void SkillObject2::OnEnable() {
    // Armed on each enabling, not once: with the first showing's birth time, a later cast could
    // already be past lifeTime and hide in its first update.
    watch_.start(*this);
    traceSkillObject(*this, "spawned");
}

void SkillObject2::Update() {
    const float dt = engine().time.deltaTime;
    transform().translate({moveSpeedX * dt, moveSpeedY * dt, 0});
    if (watch_.over(*this, lifeTime)) Hide();
}

void SkillObject2::OnTriggerEnter(engine::Collider2D& other) { strikeOnContact(*this, other, {}); }

void SkillObject2::Hide() {
    // A repeated call on a hidden object leaves no second trace line.
    if (!gameObject().activeSelf()) return;
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
