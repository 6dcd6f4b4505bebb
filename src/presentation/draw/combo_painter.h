// The pictures of the two combo fighters' centre skills: Lodrey's stamp ring ("ploff_ring", ripples
// at his feet with a bright arc that runs down as the combo's time does) and phantom leg
// ("ploff_leg", a glowing kick with streaks behind it, fading as its kick ends), Bascot's seal
// ("brakka_seal", a turning rune circle whose rim counts down the barrage) and blast ball
// ("mini_blast", a spitting ember that bursts in a ring of sparks when its object plays
// "Explosion"). Each moves on game time and faces the way its object does.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* comboPictureNames(int& count);
bool paintCombo(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                float gameSeconds);

} // namespace game
