// Every fighter and every enemy picture standing in rows, a row of poses and the fighters'
// portraits, for looking at the figures side by side (screenshots, the docs): static objects with
// a renderer and an animator playing a chosen state, no game logic.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// Builds the gallery in a freshly started engine: its own camera, no scene. The pose row's
// animators run slowly so that about one second in each shows its pose's telling moment.
bool setUpFigureGallery(engine::Engine& engine, std::string& error);

} // namespace game
