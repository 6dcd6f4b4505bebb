// How far one tap carries the fighter's strike: the dash of `distanceMove` with the strike probe of
// `attackLength` in front of it, from the centre of the fighter's box, on either side. Drawing
// (the reach marks) and the trace (the `reach` event) read it here, so both tell what a tap does.
#pragma once

#include "platform/math.h"

namespace game {

class PlayerController;

enum class ReachSide { None, Left, Right };
inline const char* sideName(ReachSide side) { return side == ReachSide::Left ? "left" : "right"; }

struct StrikeReach {
    engine::Vec2 origin; // where every probe of the dash starts: the centre of the fighter's box
    float length = 0;    // dash plus probe, world units, the same to both sides

    float leftX() const { return origin.x - length; }
    float rightX() const { return origin.x + length; }
    // The side on which a tap would reach a body with these bounds (its centre's side), or None.
    // A probe runs along x at the origin's height, so a body above or below it is out of reach.
    ReachSide sideOf(const engine::Box& body) const;
};

// The reach of the fighter as it stands now (the super state's longer dash and probe included).
StrikeReach strikeReachOf(const PlayerController& fighter);

} // namespace game
