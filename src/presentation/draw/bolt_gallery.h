// Every fighter's own skill-1 bolt side by side, for a contact sheet: each fighter whose template
// gives its Skill1Script a look stands in the pose of its cast with its bolt's copy ahead of it,
// the middle row cast to the left, each named with its fighter and look. The copies' clocks are
// stretched so that one second in shows them just after the strike (`--screenshot FILE --at 1`).
// Static objects, no game logic.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

bool setUpBoltGallery(engine::Engine& engine, std::string& error);

} // namespace game
