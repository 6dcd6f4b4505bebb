// The skills' scenarios: a fighter with every skill button ready between two crowds, and a
// transformation whose super state is about to end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/game_module.h"

namespace game {

// `startMatch` brings up the match scene with the chosen fighter and no waves.
void addSkillScenarios(std::vector<Scenario>& scenarios,
                       std::function<bool(engine::Engine&, std::string&)> startMatch);

// Ends every skill button's cool-down now, as a mana item does; false without a HUD.
bool readyEverySkillButton(engine::Engine& e);

} // namespace game
