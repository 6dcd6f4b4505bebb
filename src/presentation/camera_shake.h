// A short shake of the picture when the fighter takes a blow, and the player's switch that turns
// shakes and flashes off. The shake moves only what is drawn, never the camera the game reads.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Engine;
}

namespace game {

class CameraShake : public engine::Component {
    GAME_COMPONENT(CameraShake)
public:
    static inline engine::Ref<CameraShake> Instance;

    float duration = 0.28f;  // real seconds
    float amplitude = 0.18f; // world units at the start, dying away to 0

    void Awake() override;
    // Starts (or restarts, if stronger) a shake of `strength` times the amplitude.
    void Shake(float strength = 1);
    // Where the picture is moved to now (world units); zero when calm or when shakes are off.
    engine::Vec2 offset() const;

private:
    double startedAt_ = -1;
    float strength_ = 0;
};

// The profile's switch: stored under "reduceEffects" (1: no shakes, no full-screen flashes).
constexpr const char* kReduceEffectsKey = "reduceEffects";
bool effectsReduced(engine::Engine& engine);

// The menu's switch for it, on an object with an engine::Toggle: on means shakes and flashes show.
class EffectsToggle : public engine::Component {
    GAME_COMPONENT(EffectsToggle)
public:
    void Start() override;
    void Click();
};

} // namespace game
