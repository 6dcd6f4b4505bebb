// The enemies' named scenarios: every kind walking in, the boss on its own, a boss about to
// escape, and the enemies caught mid-behaviour for screenshots. Each starts from the match scene
// as a player's start makes it (the caller's `startMatch`), without waves.
#pragma once

#include <string>
#include <vector>

#include "app/common/game_module.h"

namespace game {

using StartMatch = bool (*)(engine::Engine& engine, std::string& error);

void addEnemyScenarios(std::vector<Scenario>& scenarios, StartMatch startMatch);

} // namespace game
