// The boss on the HUD: "The boss is here!" for a moment when it arrives, with a sound, and its
// health bar for as long as it lives.
#pragma once

#include "platform/component.h"

namespace game {

class Boss;

class BossHealthBar : public engine::Component {
    GAME_COMPONENT(BossHealthBar)
public:
    engine::Ref<engine::GameObject> bar;      // shown while a boss lives
    engine::Ref<engine::GameObject> fill;     // its Image's fill is the boss's health left
    engine::Ref<engine::GameObject> announce; // shown for announceSeconds when a boss arrives
    float announceSeconds = 2.5f;

    void Update() override;

private:
    // The boss last announced: a handle, since the next boss may take the same memory.
    engine::Ref<Boss> announced_;
    double announceUntil_ = 0;
};

} // namespace game
