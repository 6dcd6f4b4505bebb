// The clear wind-ups (the profile's "clearTells"): an enemy gathering a blow is marked by shape as
// well as by its warning colour, so a player who cannot tell the colours apart, or sees the screen
// in grey, still reads it: a black-rimmed warning triangle with an exclamation mark over its head
// and chevrons pointing the way the blow will go, both growing and pulsing as the blow nears.
// Drawing only: the fight is the same either way.
#pragma once

#include "platform/math.h"
#include "presentation/draw/figure_pen.h"
#include "presentation/draw/figure_pose.h"

namespace engine {
class Engine;
}

namespace game {

// True while the profile asks for the marks.
bool clearTellsShown(engine::Engine& engine);

// The marks of a wind-up `warn` (0..1) through (or of a tell that announces a blow), for a figure
// posed as `sk` whose blow comes from `tip` (figure units); nothing outside one.
void drawClearTell(const Pen& pen, const Skeleton& sk, engine::Vec2 tip, float warn, float seconds);

} // namespace game
