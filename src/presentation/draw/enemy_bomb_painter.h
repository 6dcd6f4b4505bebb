// The enemies' bomb: a dark, spinning shell with a burning fuse and the dotted arc it has flown
// along behind it, so a still frame shows where it came from and where it goes; its burst when
// it explodes. Drawn among the effects (it is no figure).
#pragma once

#include "platform/math.h"

namespace engine {
class Renderer;
class ShapeBatch;
} // namespace engine

namespace game {

// The picture the bomb's template shows.
inline constexpr const char* kEnemyBombPicture = "bomb_enemy";

void paintEnemyBomb(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                    float seconds);

} // namespace game
