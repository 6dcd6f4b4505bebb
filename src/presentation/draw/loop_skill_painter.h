// The pictures of the two looping centre skills: the circle of light turning behind fighter 0
// ("bat_quai_circle", eight marks round a double ring, with an arc that runs down as the loop's
// time does), its palm blows along the probe ("bat_quai_hits"), its tint over the world
// ("bat_quai_tint", faint when the player has asked for reduced effects), fighter 1's aura of
// flames ("dramor_aura") and its slashes along the probe ("dramor_hits"). Each moves on game time
// (it stands still when the match does) and faces the way its object does.
#pragma once

#include <string_view>

#include "platform/math.h"
#include "presentation/draw/paint_context.h"

namespace engine {
class Renderer;
}

namespace game {

// Every picture name above, for the gallery and the tests.
const std::string_view* loopSkillPictureNames(int& count);

// Draws `renderer`'s picture inside `pixels` if it is one of the pictures above; false otherwise.
bool paintLoopSkill(PaintContext& context, const engine::Renderer& renderer, engine::Box pixels);

} // namespace game
