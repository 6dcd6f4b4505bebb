// The world pictures of skills, items and throws: the thrown weapons ("throw_weapon" spins as it
// flies, "strong_weapon" the heavier blade), a weapon's "explosion", the lightning strike
// ("skill_lightning", from the sky to the ground), the stand-still seal ("skill_seal"), the super
// state's aura ("super_aura", drawn behind the fighter), the heal and mana refills ("heal_effect",
// "mana_effect") and the transformation's flash ("transform_burst").
//
// Each is drawn from its age alone, deterministic from its object's id: the age and life are its
// object's ParticleSystem's (restarted whenever the object is shown again), else its Animator's
// state time and length; without either a one-shot picture loops over its default life. The
// weapons and the aura loop for as long as they are shown.
#pragma once

#include <string_view>

#include "platform/math.h"
#include "presentation/draw/paint_context.h"

namespace engine {
class Renderer;
}

namespace game {

// Every picture name above, for the gallery and the tests.
const std::string_view* skillEffectNames(int& count);

// Draws `renderer`'s picture inside `pixels` if it is one of the pictures above; false otherwise.
bool paintSkillEffect(PaintContext& context, const engine::Renderer& renderer, engine::Box pixels);

// One of the pictures above (their particle systems are only their clocks: the renderer draws them).
bool isSkillEffectPicture(std::string_view picture);

// Whether `picture` is drawn behind the figures whatever its layer says (the aura).
bool drawnBehindFigures(std::string_view picture);

} // namespace game
