// Fighter 19's skill 1: a flat cut that leaves its blade as a wave of wind (a spawned copy that
// flies along the spawn point's facing, so it needs no direction of its own).
#pragma once

#include <string>

#include "skills/skill_slots.h"

namespace game {

class ChemBangSkill : public AbstractSkill1 {
    GAME_COMPONENT(ChemBangSkill)
public:
    std::string name = "Skill1";
    engine::TemplateRef skillEffect;
    engine::Ref<engine::GameObject> skillTransform;

    void Start() override;
    void UseSkill() override; // no busy test: only the buttons, which test it, reach it
    void GenSkillEffect();

private:
    bool refused_ = false;
};

} // namespace game
