// Fighter 18's skill 1 as the buttons cast it: the big ball (HadroBigbangBall) thrown from its
// spawn point towards the pressed side; the same state then calls down QuessaSkill1's ball of light.
#pragma once

#include "skills/skill_slots.h"

namespace game {

class QuessaSkill2 : public Skill1 {
    GAME_COMPONENT(QuessaSkill2)
public:
    engine::TemplateRef skillEffect;
    engine::Ref<engine::GameObject> skillTransform;

    void Start() override;
    void GenSkarnEffect();

private:
    bool refused_ = false;
};

} // namespace game
