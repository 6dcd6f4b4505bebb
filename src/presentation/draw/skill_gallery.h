// Everything skills, items and throws draw, side by side: every fighter's four skill icons, a row
// of HUD buttons at different cool-down fills (one refusing, one that cannot be pressed, item and
// throw buttons with their counts), the world pictures held at a telling moment with their names,
// and a fighter in the super state inside its aura. Static objects, no game logic; the telling
// moments are at one second in (`--screenshot FILE --at 1`).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

bool setUpSkillGallery(engine::Engine& engine, std::string& error);

} // namespace game
