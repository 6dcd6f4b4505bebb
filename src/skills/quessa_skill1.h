// Fighter 18's ball of light from above (skill 1's second throw): a spawned ball (LumoraBall) at
// its spawn point, told the fighter's way, that falls on a slant and bursts on the ground.
#pragma once

#include <string>

#include "skills/skill_slots.h"

namespace game {

class QuessaSkill1 : public AbstractSkill1 {
    GAME_COMPONENT(QuessaSkill1)
public:
    std::string name = "Skill1";
    engine::TemplateRef skillEffect;
    engine::Ref<engine::GameObject> skillTransform;

    void Start() override;
    void UseSkill() override;
    void GenErioSkillEffect();
    void MakeBlastSound();

private:
    bool refused_ = false;
};

} // namespace game
