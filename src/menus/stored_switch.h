// An on/off switch of the settings panel that keeps its state in the profile under the key named
// by the scene (`key`: "leftHanded", "clearTells", "vibration", "Music" ...). It sits on an object
// with an engine::Toggle whose handler is this component's Click. On shows 1, off 0; a profile
// that never had the key shows the key's first-run value, a damaged one the nearer end.
#pragma once

#include <string>

#include "platform/component.h"

namespace engine {
class Toggle;
}

namespace game {

class StoredSwitch : public engine::Component {
    GAME_COMPONENT(StoredSwitch)
public:
    std::string key; // a key of the profile table (core/profile_keys.h)

    void Start() override;
    // The panel opens again after the profile changed elsewhere (an erase, the other switch).
    void OnEnable() override;
    // The Toggle's handler: runs after the switch flipped and stores its new state at once.
    void Click();

private:
    bool keyKnown();
    engine::Toggle* toggle();
    void show();
    bool reported_ = false;
};

} // namespace game
