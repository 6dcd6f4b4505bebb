// A SkillObject whose hits ring with the sword's clip instead of a random hit.
#pragma once

#include "skills/skill_object.h"

namespace game {

class SkillObjecArrow : public SkillObject {
    GAME_COMPONENT(SkillObjecArrow)
public:
    SkillObjecArrow() { contact_.sound = SkillSound::Sword; }
};

} // namespace game
