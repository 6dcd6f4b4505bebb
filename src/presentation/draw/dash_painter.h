// The looks of the fighters' dashing skill 2 (SkillFastMove): each look ("dash_gold_sparks",
// "dash_ice_shards", ...) streams its own motes behind the running fighter, away from the way it
// dashes, and bursts where the dash starts and where it ends. Drawn from the FastMoveLook beside
// the renderer (the fighter's positions through the dash); a bare renderer of one of these
// pictures shows a dash in full flight towards the way its object faces (the gallery's preview).
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* dashPictureNames(int& count);
bool paintDash(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

} // namespace game
