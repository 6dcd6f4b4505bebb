/*
 * Registers SkillObject as its base and adds no fields or operations.
 */
#include "skills/skill_objec_arrow.h"

namespace game {

void SkillObjecArrow::describe(engine::TypeBuilder<SkillObjecArrow>& t) { t.base<SkillObject>(); }

} // namespace game
