// The directional skills' scenarios: the "skills" set-up (every button ready, four standing enemies
// a side, an unhittable fighter) with one skill pair's right-hand button pressed at the first
// frame, so a run or a screenshot catches that skill in action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/game_module.h"

namespace game {

// `skills` sets up the "skills" scenario.
void addDirectionalScenarios(std::vector<Scenario>& scenarios,
                             std::function<bool(engine::Engine&, std::string&)> skills);

} // namespace game
