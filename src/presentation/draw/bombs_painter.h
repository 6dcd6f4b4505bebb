// The pictures of the bombardment, the heal and the explosion: the mini bomb ("mini_bomb", a
// dark ball with a spitting fuse that bursts into a ring of fire in its "Explosion" state), the
// heal's ring of light ("naemor_light"), the giant figure behind the exploding fighter
// ("zanth_asura") and its blast along the ground ("zanth_blast"). Each reads its clock from the
// animator of its object (or of the object above it) and moves on game time.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class Renderer;
class ShapeBatch;
} // namespace engine

namespace game {

// Every picture name above, for the gallery and the tests.
const std::string_view* bombsPictureNames(int& count);

// Draws `renderer`'s picture inside `pixels` if it is one of the pictures above; false otherwise.
bool paintBombs(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                float gameSeconds);

} // namespace game
