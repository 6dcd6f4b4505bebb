// The pictures of the bombardment, the heal and the explosion: the mini bomb ("mini_bomb", a
// dark ball with a spitting fuse that bursts into a ring of fire in its "Explosion" state), the
// heal's ring of light ("naemor_light"), the giant figure behind the exploding fighter
// ("zanth_asura") and its blast along the ground ("zanth_blast"). Each reads its clock from the
// animator of its object (or of the object above it) and moves on game time.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* bombsPictureNames(int& count);
bool paintBombs(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                float gameSeconds);

} // namespace game
