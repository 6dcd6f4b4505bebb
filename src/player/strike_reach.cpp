/*
 * Treats a tap's reach as a flat segment through the fighter's centre and tests a body's bounds
 * against it; bounds that merely touch count as reached.
 */
#include "player/strike_reach.h"

#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/player_controller.h"

namespace game {

ReachSide StrikeReach::sideOf(const engine::Box& body) const {
    if (body.minY() > origin.y || body.maxY() < origin.y) return ReachSide::None;
    if (body.maxX() < leftX() || body.minX() > rightX()) return ReachSide::None;
    // A body centred exactly on the origin counts as Right.
    return body.center.x >= origin.x ? ReachSide::Right : ReachSide::Left;
}

StrikeReach strikeReachOf(const PlayerController& fighter) {
    const engine::BoxCollider2D* box = fighter.boxCollider.get();
    const engine::Vec3 at = fighter.transform().position();
    // Without a collider, the object's position serves as the centre.
    const engine::Vec2 origin = box ? box->bounds().center : engine::Vec2{at.x, at.y};
    return {origin, fighter.distanceMove + fighter.attackLength};
}

} // namespace game
