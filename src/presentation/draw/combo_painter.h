// The pictures of the two combo fighters' centre skills: Lodrey's stamp ring ("ploff_ring", ripples
// at his feet with a bright arc that runs down as the combo's time does) and phantom leg
// ("ploff_leg", a glowing kick with streaks behind it, fading as its kick ends), Bascot's seal
// ("brakka_seal", a turning rune circle whose rim counts down the barrage) and blast ball
// ("mini_blast", a spitting ember that bursts in a ring of sparks when its object plays
// "Explosion"). Each moves on game time and faces the way its object does.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class Renderer;
class ShapeBatch;
} // namespace engine

namespace game {

// Every picture name above, for the gallery and the tests.
const std::string_view* comboPictureNames(int& count);

// Draws `renderer`'s picture inside `pixels` if it is one of the pictures above; false otherwise.
bool paintCombo(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                float gameSeconds);

} // namespace game
