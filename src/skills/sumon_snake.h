// Fighter 6's skill 2: a fire snake summoned on the pressed side, turned that way; it slithers
// ahead along its facing, kills what it touches and hides by its own animation.
#pragma once

#include "skills/skill_slots.h"

namespace game {

class SumonSnake : public Skill2 {
    GAME_COMPONENT(SumonSnake)
public:
    engine::Ref<engine::GameObject> snake;
    engine::Ref<engine::GameObject> pointLeft, pointRight;

    void Start() override;
    void GenSnake();
    void MakeFireSound();

private:
    bool refused_ = false;
};

} // namespace game
