// How slowed and stopped time reads at a glance, laid over the battlefield under the HUD: while the
// match is playing below normal speed a cool tint and a darkened edge, stronger the slower; at a
// standstill during a skill a freeze frame (the colour drained, a thin frame round the screen).
#pragma once

#include "presentation/draw/paint_context.h"

namespace game {

enum class TimeLook { Normal, Slow, Frozen };

struct TimeLookState {
    TimeLook look = TimeLook::Normal;
    float strength = 0; // 0..1: how slow (1 at a standstill)
};

// What the frame should look like for this time scale, match state and fighter.
TimeLookState timeLookOf(float timeScale, bool playing, bool skillRunning);

// Reads the engine's time scale, the game's state and the fighter, and paints the look over the
// whole screen (`width` × `height` pixels).
void paintTimeLook(PaintContext& context, float width, float height);

} // namespace game
