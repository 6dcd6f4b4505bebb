// One of Lodrey's phantom legs: one of the fighter's own objects, shown by its combo, that kicks
// forward in steps (Move, at its animation's beats) and deals 2 damage to every enemy it touches
// until its animation hides it again for the next cast.
#pragma once

#include "platform/reflection.h"
#include "skills/abstract_skill_object.h"

namespace game {

class PloffLeg : public AbstractSkillObject {
    GAME_COMPONENT(PloffLeg)
public:
    float deltaX = 0.4f; // one step, world units along its facing

    // It swishes before its first frame instead of ringing like lightning when shown.
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void Move();
    void Hide();
    void MakeSwordSound();
};

} // namespace game
