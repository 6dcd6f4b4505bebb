// The match HUD's hand: with the profile's "leftHanded" at 1 the HUD is laid out as the mirror
// image of the usual one, inside the safe area, when the scene starts. The skill and throw
// buttons come in pairs up the two edges, each pair's buttons alike, each casting or throwing
// towards its own edge: they keep their places (and so what a press at an edge does) and only
// their labels cross to the other side of the button. Everything else listed (the item buttons
// with their counts) moves to the other side. Taps on the field are read as before. Each start
// writes one trace line `hudLayout` (`side`: "right" or "left").
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class HudLayout : public engine::Component {
    GAME_COMPONENT(HudLayout)
public:
    // Moved to the mirrored place, every widget on them and their children.
    std::vector<engine::Ref<engine::GameObject>> buttons;
    // Buttons acting towards their own edge, in mirror-image pairs: kept where they are, their
    // children mirrored about the button's own middle.
    std::vector<engine::Ref<engine::GameObject>> keptInPlace;
    bool mirrored = false; // true once the left-handed layout is in place

    void Start() override;
};

} // namespace game
