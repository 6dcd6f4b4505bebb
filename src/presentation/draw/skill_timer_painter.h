// The timer of a lasting skill that draws none of its own ("skill_timer"): a small dial over the
// fighter's head whose bright sector shrinks from full to nothing as the skill's time runs out. It
// stands still when game time does, and shows nothing while no timed lasting skill runs.
#pragma once

#include "platform/math.h"

namespace engine {
class Renderer;
class ShapeBatch;
} // namespace engine

namespace game {

// Draws `renderer`'s picture inside `pixels` if it is "skill_timer"; false otherwise.
bool paintSkillTimer(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels);

} // namespace game
