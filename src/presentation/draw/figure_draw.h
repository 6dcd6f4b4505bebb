// The figures' drawings: a posed fighter with its accessory, a fighter's bust for portraits, and
// each enemy kind, all in figure units through a Pen; plus the small pieces they share.
#pragma once

#include "platform/math.h"
#include "presentation/draw/figure_looks.h"
#include "presentation/draw/figure_pen.h"
#include "presentation/draw/figure_pose.h"

namespace game {

void drawFighter(const Pen& pen, const Skeleton& sk, const FighterLook& look, float seconds);
// Head and shoulders with the accessory, the head centred at (0, 0.8) with the fighters' head radius.
void drawFighterBust(const Pen& pen, const FighterLook& look, float seconds);
// `clearTells`: its wind-ups also marked by shape (presentation/draw/clear_tells.h).
void drawEnemy(const Pen& pen, const Skeleton& sk, const EnemyLook& look, float seconds,
               bool clearTells = false);

// ---- shared pieces ----

// A two-segment limb: both rims first, then both colours, so the joint shows no seam.
void drawLimb(const Pen& pen, const Limb& limb, float width, engine::Color upper, engine::Color lower);
// A soft pulsing glow behind a figure (the super state, a boss, a charging spell).
void drawAura(const Pen& pen, engine::Vec2 center, float radius, engine::Color color, float strength,
              float seconds);
// The blow's trail: an arc through the striking limb's swing, or speed lines behind a thrust (a
// short swing, or any blow when `thrust` is set: a spear's).
void drawSwoosh(const Pen& pen, const Skeleton& sk, const Build& build, engine::Color color,
                bool thrust = false);
// A four-pointed glint (wind-up warnings, shines).
void drawGlint(const Pen& pen, engine::Vec2 at, float size, engine::Color color);
// A foot: a short shoe forward of the ankle, square to the shin.
void drawFoot(const Pen& pen, const Limb& leg, float width, engine::Color color);

// The head's own frame: its centre, radius, and its forward and up directions.
struct HeadFrame {
    engine::Vec2 center, fwd{1, 0}, up{0, 1};
    float r = 0.125f;
    engine::Vec2 at(float x, float y) const { return center + fwd * (x * r) + up * (y * r); }
    float angle() const;
};
HeadFrame headFrame(const Skeleton& sk);

// A cloth tail (scarf, ribbon, headband knot) streaming back from `start`: it hangs when still and
// flies level when the figure runs (`flow` 0..1); `forked` splits its end in two, as cloth frays.
void drawTail(const Pen& pen, engine::Vec2 start, float length, int segments, float width0, float width1,
              engine::Color color, float flow, float seconds, float phase, bool forked = false);

} // namespace game
