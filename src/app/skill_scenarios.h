// The skills' scenarios: a fighter with every skill button ready between two crowds, a
// transformation whose super state is about to end, a fighter with its centre skill ready between
// two crowds, the gallery of every fighter's centre skill and the showcase of the directional skills.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/game_module.h"

namespace engine {
class GameObject;
}

namespace game {

// `startMatch` brings up the match scene with the chosen fighter and no waves.
void addSkillScenarios(std::vector<Scenario>& scenarios,
                       std::function<bool(engine::Engine&, std::string&)> startMatch);

// Ends every skill button's cool-down now, as a mana item does; false without a HUD.
bool readyEverySkillButton(engine::Engine& e);

// An enemy standing `distance` to that side of the fighter, facing it; null without its template.
engine::GameObject* standingEnemy(engine::Engine& e, bool right, float distance);

// Seven enemies standing on each side of the fighter, the nearest in every centre skill's reach, the
// farthest at the edge of most; false when the enemy template is missing.
bool standCentreCrowd(engine::Engine& e);

} // namespace game
