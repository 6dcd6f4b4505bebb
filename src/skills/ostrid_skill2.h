// Fighter 16's skill 3: a spear of light (its `weapon`, one of its own objects) thrown from the
// point of the pressed side, turned that way and told the fighter's direction.
#pragma once

#include <string>

#include "skills/skill_slots.h"

namespace game {

class OstridSkill2 : public AbstractSkill3 {
    GAME_COMPONENT(OstridSkill2)
public:
    std::string name = "Skill3";
    engine::Ref<engine::GameObject> pointLeft, pointRight;
    engine::Ref<engine::GameObject> weapon;

    void Start() override;
    void UseSkill() override;
    void ShowWeapon();

private:
    bool refused_ = false;
};

} // namespace game
