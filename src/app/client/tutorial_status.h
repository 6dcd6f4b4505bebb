// What the browser page shows of the tutorial in window.gameStatus: what it asks the player for
// and where the finger should go (the hand's fingertip for a tap, the skill button it uncovers), so
// a test on the page can play it through by touch as a player follows the hand.
#pragma once

#include "app/client/page_status.h"

namespace engine {
struct Viewport;
}

namespace game {

// Fills the tutorial's fields of `status` while the tutorial runs; leaves them out otherwise.
// `viewport` is where the game's picture lies in a window `windowHeight` drawable pixels high.
void readTutorialStatus(const engine::Viewport& viewport, int windowHeight, PageStatus& status);

} // namespace game
