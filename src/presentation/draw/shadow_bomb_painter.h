// Dunmere's shadow bomb bursting ("shadow_burst", NaemorSkill3): a violet-black cloud that swells
// from a bright core, poison droplets flung forwards and a ring that runs out and fades. It reads
// its progress from the animator of its object (the burst's one-time animation), and leans the
// way it faces.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* shadowBombPictureNames(int& count);
bool paintShadowBomb(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                     float gameSeconds);

} // namespace game
