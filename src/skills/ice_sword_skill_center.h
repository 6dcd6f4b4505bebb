// Fighter 15's centre skill: a frozen sword drawn in a flash of lightning that cuts both ways, with
// a chance of ice blades bursting up beside the fighter (IceSwordBonusScript). It belongs to the
// overridable family: the centre button holds itself and calls UseSkill, and the state ends with
// AbstractSkillCenter.AutoReturnIdleAfterSkillCenter, which resumes the button.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_scripts.h"

namespace game {

class IceSwordSkillCenter : public SkillCenterScript {
    GAME_COMPONENT(IceSwordSkillCenter)
public:
    void UseSkill() override;
    void MakeLightingSound();
    void MakeWindSound();
};

} // namespace game
