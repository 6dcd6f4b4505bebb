// A fighter whose throw buttons make it dash instead of throwing (fighter 4, the heavy hitter):
// the buttons' rules still hold (a weapon in stock, ready, the fighter free) and they cool down as
// after a throw, yet nothing leaves the hand and the stock is kept. The dash is long and very fast,
// strikes what it meets like a tap's dash, and frees the fighter when it arrives.
#pragma once

#include "platform/reflection.h"
#include "player/player_controller.h"

namespace game {

class FastMovePlayer : public PlayerController {
    GAME_COMPONENT(FastMovePlayer)
public:
    float distanceFastMove = 6;
    float fastMoveSpeed = 30;

    void Throw() override;
    virtual void FastMoveRight();
    virtual void FastMoveLeft();

private:
    void fastMove(const char* direction);
};

} // namespace game
