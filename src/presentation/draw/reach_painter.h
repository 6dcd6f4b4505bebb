// The reach marks: where a tap's dash and strike end on each side of the fighter, two small
// brackets on the ground, and a warm glow on the ground under every enemy a tap would reach now.
// Read from the fighter's own dash and probe (player/strike_reach.h), so the marks grow with the
// super state. Nothing is drawn when the player switched them off or no fighter stands on the field.
#pragma once

#include "presentation/draw/paint_context.h"

namespace game {

class ReachPainter {
public:
    // Under the figures: call it after the scenery and before the bodies.
    void paint(PaintContext& context) const;
};

} // namespace game
