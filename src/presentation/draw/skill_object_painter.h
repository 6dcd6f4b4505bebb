// The pictures of the objects skills release: the ground wave ("skill_wave", a pale crescent of
// wind with trailing streaks), the small bolt ("skill_orb", a hot core in a flickering halo), the
// whirl ("skill_whirl", a spinning funnel), the thrown crescent ("skill_crescent", a spinning
// moon blade), the held blade ("skill_blade", a gleaming edge) and the beam's body ("skill_beam",
// a breathing bar of light). Each moves on game time (it
// stops when the match stops) and faces the way its object does.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* skillObjectPictureNames(int& count);
bool paintSkillObject(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                      float gameSeconds);

} // namespace game
