// The pictures of the exploding balls, the chain and the summons: the falling ball of light
// ("skill_lumora_ball", a pale star trailing light), the big bang ball ("skill_bigbang_ball", a
// churning red-gold sphere), the whirling ball ("skill_oc_xoay", a spinning green vortex), a link
// of the chain ("skill_chain_link", an iron ring), the push of force ("skill_push_charka", a
// rippling wall of air), the summoned archer ("skill_wardeth", a ghostly figure with its bow) and
// its arrow ("skill_arrow"). A ball whose object plays "Explosion" is drawn as its burst instead.
// All move on game time and face the way their object does.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class Renderer;
class ShapeBatch;
} // namespace engine

namespace game {

// Every picture name above, for the gallery and the tests.
const std::string_view* ballPictureNames(int& count);

// Draws `renderer`'s picture inside `pixels` if it is one of the pictures above; false otherwise.
bool paintBall(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

} // namespace game
