// The pictures of the turn-and-strike's looks (skills/strike_looks.h), one per fighter that keeps
// the generic skill 3: a crescent sweep, an uppercut of flame, a cross cut, a star thrust, a ground
// slam, a triple jab, ... Each is drawn ahead of the fighter on the cast side and runs through the
// blow once on its object's clock (wind-up, sweep out the way it faces, fade), so it reads as going
// left or right.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* strikePictureNames(int& count);
bool paintStrike(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                 float gameSeconds);

} // namespace game
