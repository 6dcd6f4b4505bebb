// The player's switch for the reach marks: the two marks on the ground where a tap's dash and
// strike end, and the glow under an enemy within them. Stored under "showReach" (1 shows them,
// 0 hides them; a profile without the key shows them, as a first run does). Drawing only: play is
// the same either way.
#pragma once

#include "core/profile_keys.h"
#include "platform/component.h"

namespace engine {
class Engine;
}

namespace game {

constexpr const char* kShowReachKey = profile::kShowReach;
bool reachShown(engine::Engine& engine);

// The menu's switch for it, on an object with an engine::Toggle: on shows the marks.
class ReachToggle : public engine::Component {
    GAME_COMPONENT(ReachToggle)
public:
    void Start() override;
    void Click();
};

} // namespace game
