// The settings' named scenarios: a match with the left-handed HUD, and every enemy kind held at
// its tell with the clear wind-up marks on. Each sets its key in the profile before the match
// starts, as a player's choice on the settings panel would.
#pragma once

#include <string>
#include <vector>

#include "app/common/game_module.h"

namespace game {

using StartMatch = bool (*)(engine::Engine& engine, std::string& error);

// After the enemies' scenarios: the clear wind-ups reuse their gallery.
void addSettingsScenarios(std::vector<Scenario>& scenarios, StartMatch startMatch);

} // namespace game
