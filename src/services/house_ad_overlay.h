// The close button of a house advertisement on screen: a full-screen overlay whose press (a tap
// or a script's click) closes the advertisement early. The advertising manager makes it while a
// full-screen advertisement or a video is up, and removes it when that closes.
#pragma once

#include "platform/component.h"

namespace game {

class HouseAdOverlay : public engine::Component {
    GAME_COMPONENT(HouseAdOverlay)
public:
    // Closes what the house network has on screen; an early close pays no video reward.
    void Close();
};

} // namespace game
