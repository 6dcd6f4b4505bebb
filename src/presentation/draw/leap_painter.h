// The pictures of the leap fighters' centre skills: the landing's shock wave ("hakkel_shockwave",
// rings of light and dust spreading along the ground both ways), the great sword's sweep
// ("velkan_sword", a broad blade swung from behind over the head down in front, trailing a
// crescent of light) and the lightning wall ("ferrow_lightning", bolts raining down in front of
// the fighter, marching away from it). Each is drawn from its object's animator clock (the
// state's time over its length), so it starts afresh every time its object is shown, stands
// still when game time does, and faces the way its object does.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* leapPictureNames(int& count);
bool paintLeap(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

} // namespace game
