// The tutorial's pictures ("tutorial_hand": the pointing hand), drawn from shapes for the UI.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class ShapeBatch;
}

namespace game {

// Draws `picture` into `rect` (screen pixels); false, drawing nothing, for a name it does not know.
// The hand fills the upper half of `rect` and its fingertip touches the centre, so a widget placed
// at the point to tap shows the finger on that point at any screen shape.
bool paintTutorialPicture(engine::ShapeBatch& batch, std::string_view picture, engine::Box rect,
                          engine::Color tint);

} // namespace game
