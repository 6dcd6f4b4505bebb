// The pictures of the fighters' own directional skills (fighters 0, 7, 11, 12 and 13): the dash's
// streak ("dir_dash_trail", speed lines and a bright wedge behind the runner), the long strike's
// reach ("dir_long_slash", a blade of light along the probe with a ripple at its tip), the time-stop
// aura ("dir_time_aura", a ring of still light round the fighter) and the called lightning
// ("dir_storm", a forked bolt with a glow at its foot). Each moves on game time and faces the way
// its object does, so a skill cast to the left reads as going left.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* directionalPictureNames(int& count);
bool paintDirectional(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                      float gameSeconds);

} // namespace game
