// The controller variants' scenarios: fighter 1 in its fast state between two crowds, and fighter
// 13 at the moment its automatic defence takes a blow.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/game_module.h"

namespace game {

// `startMatch` brings up the match scene with the chosen fighter and no waves.
void addVariantScenarios(std::vector<Scenario>& scenarios,
                         std::function<bool(engine::Engine&, std::string&)> startMatch);

} // namespace game
