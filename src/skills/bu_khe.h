// Fighter 20's skill 3: the whirling ball (OcXoay) hurled from its spawn point towards the pressed
// side with a blast.
#pragma once

#include <string>

#include "skills/skill_slots.h"

namespace game {

class BuKhe : public AbstractSkill3 {
    GAME_COMPONENT(BuKhe)
public:
    std::string name = "Skill3";
    engine::TemplateRef skillEffect;
    engine::Ref<engine::GameObject> skillTransform;

    void Start() override;
    void UseSkill() override;
    void GenBuKheSkillEffect();
    void MakeBlastSound();

private:
    bool refused_ = false;
};

} // namespace game
