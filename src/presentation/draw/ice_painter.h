// The pictures of fighters 15, 16 and 18's centre skills: the ice sword's frost ring ("frost_arc",
// a sweeping ring of frost with splinters) and its bonus blades ("ice_blade", a cluster of ice
// spikes bursting out of the ground and shattering), the spear storm ("spear_storm", spear-light
// turning round the fighter) and the big ball ("bigball", a rolling ball of fire that bursts into
// a blast). Each reads its object's animation pose (rise, glow, sweep, crack, blast) and moves on
// game time.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* icePictureNames(int& count);
bool paintIceSkill(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                   float gameSeconds);

} // namespace game
