// The growing beam's caps: the gathering glow at the hands ("beam_cap_start") and the flaring tip
// that rides the beam's far edge ("beam_cap_end"). The body between them is "skill_beam".
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* beamPictureNames(int& count);
bool paintBeam(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

} // namespace game
