/*
 * Gates the inherited contact handler: a contact made while lastingSkillMayStrike is false never
 * reaches the base class.
 */
#include "skills/lighting_defend_object.h"

#include "skills/lasting_skill.h"

namespace game {

void LightingDefendObject::describe(engine::TypeBuilder<LightingDefendObject>& t) {
    t.base<SkillObjectDontDestroy>();
}

void LightingDefendObject::OnTriggerEnter(engine::Collider2D& other) {
    if (lastingSkillMayStrike()) SkillObjectDontDestroy::OnTriggerEnter(other);
}

} // namespace game
