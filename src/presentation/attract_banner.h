// The "tap to play" banner over the menu's demo match: a dark ribbon across the sky whose words
// pulse, so an idle screen reads as a demo at a glance. Real time, so it keeps pulsing over the
// demo's game over (time stands still there). It pulses the texts of its own object.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class AttractBanner : public engine::Component {
    GAME_COMPONENT(AttractBanner)
public:
    float pulseSeconds = 1.4f; // one swell and fade of the words
    float lowestAlpha = 0.45f; // the words at the bottom of the pulse

    void Start() override;
    void Update() override;

private:
    struct Pulsed {
        engine::Ref<engine::Text> text;
        float fontSize = 0;
    };
    std::vector<Pulsed> texts_;
};

} // namespace game
