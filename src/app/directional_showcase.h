// The directional skills' showcase: the fighter on the field casts each of its three skill pairs
// in turn, skill 1 left, skill 2 right, skill 3 left, then each the other way, against a fresh
// standing crowd on both sides every time, so every side of every pair can be seen (and
// screenshotted at a known moment: a cast every `castEvery` seconds of real time).
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/routine.h"

namespace game {

class DirectionalShowcase : public engine::Component {
    GAME_COMPONENT(DirectionalShowcase)
public:
    float firstCast = 0.5f; // real seconds before the first press
    float castEvery = 2.0f; // real seconds from one press to the next

    void Start() override;

private:
    engine::Routine castInTurn();
    void standCrowd();
};

} // namespace game
