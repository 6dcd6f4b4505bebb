// The Animator component: plays a controller from assets/animations/ and sends each animation event
// to its own object by name, as sendMessage does. Events fire exactly once per crossing, in time
// order; once the object is destroyed or deactivated by an event, no later event of that frame fires.
#pragma once

#include "platform/animation.h"
#include "platform/component.h"

namespace engine {

class Animator : public Component {
    GAME_COMPONENT(Animator)
public:
    std::string controller;    // "fighter_base" for assets/animations/fighter_base.json
    bool unscaledTime = false; // advance on real time (menus, pauses) instead of game time
    float speed = 1;

    void Play(const std::string& state);
    bool IsInState(const std::string& state) const { return playback_.isInState(state); }
    const std::string& stateName() const { return playback_.stateName(); }
    float normalizedTime() const { return playback_.normalizedTime(); }
    float stateTime() const { return playback_.time(); }
    const AnimationState* state() const { return playback_.state(); }
    const AnimationController* controllerData() const { return playback_.controller(); }
    // Seconds of the current state's clip; 0 without one.
    float stateLength() const;
    // Switches to another controller at once (a fighter's own over the shared one, for example).
    bool setController(const std::string& name);

    void Awake() override;
    // Coming back on starts again from the controller's entry state, as a fresh object would.
    void OnEnable() override;

private:
    friend class Engine;
    void advance(float dt);
    AnimationPlayback playback_;
    bool loaded_ = false;
    bool enabledOnce_ = false;
};

} // namespace engine
