// Small helpers that animation events and buttons call to hide or show their own object, and a
// tinted backdrop that comes back untinted every time it is shown again.
#pragma once

#include "platform/component.h"

namespace engine {
class Renderer;
}

namespace game {

// An effect that hides itself when its animation ends.
class EffectOneTime : public engine::Component {
    GAME_COMPONENT(EffectOneTime)
public:
    void Hide();
};

class HideShowObject : public engine::Component {
    GAME_COMPONENT(HideShowObject)
public:
    void Hide();
    void Show();
};

class HideShowScript : public engine::Component {
    GAME_COMPONENT(HideShowScript)
public:
    void Hide();
    void Show();
};

// On deactivation its picture goes back to white at the opacity it started with, so an animation
// that tinted or faded it starts afresh next time.
class RedBackground : public engine::Component {
    GAME_COMPONENT(RedBackground)
public:
    float startAlpha = 1;
    engine::Ref<engine::Renderer> sprite;

    void Start() override;
    void OnDisable() override;
};

} // namespace game
