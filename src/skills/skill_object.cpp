/*
 * Flies a copy forward, strikes what its trigger touches through contact_, and destroys the whole
 * game object once watch_ names a cause. Start has to arm the watch before Update first asks it.
 */
#include "skills/skill_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void SkillObject::describe(engine::TypeBuilder<SkillObject>& t) {
    t.base<engine::Component>()
        .field("direction", &SkillObject::direction)
        .field("moveSpeed", &SkillObject::moveSpeed)
        .field("lifeTime", &SkillObject::lifeTime)
        .op("SetDirection", &SkillObject::SetDirection);
}

void SkillObject::Start() {
    watch_.start(*this);
    traceSkillObject(*this, "spawned");
}

void SkillObject::Update() {
    // Scaled by frame time: a moveSpeed of 10 over 0.02 seconds moves 0.2 units.
    transform().translate({moveSpeed * engine().time.deltaTime, 0, 0});
    if (const char* cause = watch_.over(*this, lifeTime)) {
        traceSkillObject(*this, "gone", cause);
        engine().destroy(&gameObject());
    }
}

void SkillObject::OnTriggerEnter(engine::Collider2D& other) { strikeOnContact(*this, other, contact_); }

} // namespace game
