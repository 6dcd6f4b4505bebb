// Slow bobbing for pickups and decorations: up and down along y, x and z untouched.
// FloatingScriptC takes its speed and period from the scene; FloatingScript is the fixed kind
// (0.4 units per second, a second each way, starting downwards).
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

namespace game {

class FloatingScriptC : public engine::Component {
    GAME_COMPONENT(FloatingScriptC)
public:
    bool floatUp = false;                  // the first way: up when true
    float floatSpeed = 0.3f;               // units per second
    float timeFloat = 0.6f;                // seconds each way
    bool checkCallSwitchDirection = false; // a switch is pending

    void Update() override;
    // A routine stopped by a disable must not leave the pending mark behind, or the object would
    // drift one way for good once enabled again.
    void OnDisable() override;
    // Waits timeFloat seconds of game time, then turns the other way.
    virtual engine::Routine SwitchFloatDirection();
};

class FloatingScript : public engine::Component {
    GAME_COMPONENT(FloatingScript)
public:
    static constexpr float kSpeed = 0.4f;  // units per second
    static constexpr float kPeriod = 1.0f; // seconds each way

    bool floatup = false;

    void Update() override;

private:
    float sinceChange_ = 0; // game seconds since the last change of direction
};

} // namespace game
