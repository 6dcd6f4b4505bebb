// The growing beam's caps: the gathering glow at the hands ("beam_cap_start") and the flaring tip
// that rides the beam's far edge ("beam_cap_end"). The body between them is "skill_beam".
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class ShapeBatch;
class Renderer;
} // namespace engine

namespace game {

// Draws the renderer's picture if it is one of the caps; false for any other picture.
bool paintBeam(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

// The names paintBeam draws, for the test that each is drawn as itself.
const std::string_view* beamPictureNames(int& count);

} // namespace game
