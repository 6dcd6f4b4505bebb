// Fighter 16's centre skill: the fighter plants its spear and a storm of spear-light turns round it
// (a reusable ring shown by SkillHelper), striking both ways at each beat of the state. It belongs
// to the overridable family: the centre button holds itself and calls UseSkill, and the state ends
// with AbstractSkillCenter.AutoReturnIdleAfterSkillCenter, which resumes the button.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_scripts.h"

namespace game {

class OstridCenterSkill : public SkillCenterScript {
    GAME_COMPONENT(OstridCenterSkill)
public:
    void UseSkill() override;
};

} // namespace game
