// Paints what the engine shows this frame into a ShapeBatch: a sky, every visible renderer as a
// rounded shape (fighters and enemies as posed stick figures) through the main camera, then the UI
// images on top. A stand-in until the real pictures exist; pure CPU, no GL, so every backend (and
// a test) can use it.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class Engine;
class ShapeBatch;
} // namespace engine

namespace game {

// Clears `batch`, sets its view to the engine's screen size and fills it.
void paintScene(engine::Engine& engine, engine::ShapeBatch& batch);

// The stand-in colour of a picture: a bright hue picked from its name, the same every run.
engine::Color pictureColor(std::string_view pictureName);

} // namespace game
