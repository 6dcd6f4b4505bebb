// Fighter 12's skill 1, the thrown cut (of the overridable family, so the skill-1 buttons turn it
// and call UseSkill): the fighter winds up with the skill sound and throws; the state's events
// carry the swish (MakeThrowSound), the flying slash and the blow.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class VelkanSkill3 : public AbstractSkill1 {
    GAME_COMPONENT(VelkanSkill3)
public:
    std::string name = "Skill1";

    void UseSkill() override;
    void MakeThrowSound();
};

} // namespace game
