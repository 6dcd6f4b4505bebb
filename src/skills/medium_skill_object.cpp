/*
 * Registers the component on top of SkillObjectDontDestroy and adds no fields or ops of its own.
 */
#include "skills/medium_skill_object.h"

namespace game {

void MediumSkillObject::describe(engine::TypeBuilder<MediumSkillObject>& t) {
    t.base<SkillObjectDontDestroy>();
}

} // namespace game
