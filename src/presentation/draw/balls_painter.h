// The pictures of the exploding balls, the chain and the summons: the falling ball of light
// ("skill_lumora_ball", a pale star trailing light), the big bang ball ("skill_bigbang_ball", a
// churning red-gold sphere), the whirling ball ("skill_oc_xoay", a spinning green vortex), a link
// of the chain ("skill_chain_link", an iron ring), the push of force ("skill_push_charka", a
// rippling wall of air), the summoned archer ("skill_wardeth", a ghostly figure with its bow) and
// its arrow ("skill_arrow"). A ball whose object plays "Explosion" is drawn as its burst instead.
// All move on game time and face the way their object does.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* ballPictureNames(int& count);
bool paintBall(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

} // namespace game
