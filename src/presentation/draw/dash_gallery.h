// Every fighter's dash look side by side (`--scenario dash_gallery`): for each fighter whose skill 2
// is the dash (SkillFastMove) with a look, its figure running right with the look's trail behind it
// and, below, running left, labelled with its name and the look's. Static objects, no game logic;
// the trails stream from the start (`--screenshot FILE --at 1`).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

bool setUpDashGallery(engine::Engine& engine, std::string& error);

} // namespace game
