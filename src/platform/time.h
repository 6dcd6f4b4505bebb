// Frame time as the game reads it. Game time is scaled by timeScale; real (unscaled) time is not.
// Inside FixedUpdate, deltaTime reads the fixed step.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    float deltaTime = 0;         // scaled seconds of this frame
    float unscaledDeltaTime = 0; // real seconds of this frame
    double time = 0;             // game seconds since start
    double unscaledTime = 0;     // real seconds since start
    double fixedTime = 0;        // game seconds of fixed steps run
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0; // the frame being run; the first is 1
    bool inFixedStep = false;

    float timeScale() const { return timeScale_; }
    // Negative values are taken as 0. Watchers (the trace) hear every change.
    void setTimeScale(float scale);
    std::function<void(float)> onTimeScaleChanged;

private:
    float timeScale_ = 1;
};

} // namespace engine
