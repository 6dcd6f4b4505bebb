// The tutorial's fighter: a PlayerController that reads no taps or keys of its own and does not
// bob; the tutorial dashes it (MoveRightInTutorial / MoveLeftInTutorial) when a tap is expected.
#pragma once

#include "player/player_controller.h"

namespace game {

class PlayerControlerInTutorial : public PlayerController {
    GAME_COMPONENT(PlayerControlerInTutorial)
public:
    void Update() override {}
};

} // namespace game
