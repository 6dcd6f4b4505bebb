// The pictures of the fighters' own directional skills that no other skill shares: the fire snake
// ("skill_snake", a body of flame waving along the ground with its head ahead, rising out of the
// ground and burning out) and the thrown spear of light ("ostrid_spear", a bright shaft with a
// leaf-shaped head and a trail behind it). Each is drawn from its object's animator clock (the
// state's time over its length), so it starts afresh every time its object is shown, stands still
// when game time does, and faces the way its object does.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* summonPictureNames(int& count);
bool paintSummon(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                 float gameSeconds);

} // namespace game
