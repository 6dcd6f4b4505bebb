// A SkillObjectDontDestroy that hurts instead of killing: two points of damage at each new
// contact (an enemy that stays inside is not hit again until it leaves and comes back).
#pragma once

#include "skills/skill_object_dont_destroy.h"

namespace game {

class MediumSkillObject : public SkillObjectDontDestroy {
    GAME_COMPONENT(MediumSkillObject)
public:
    MediumSkillObject() { contact_ = {SkillBlow::Two, SkillMark::Random, SkillSound::RandomHit, false}; }
};

} // namespace game
