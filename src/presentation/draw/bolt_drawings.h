// What the drawings of skill 1's own bolts share (bolt_painter.h says what each one is): the
// moment of a copy's life and a frame of the box that faces the cast's way.
#pragma once

#include "presentation/draw/picture_table.h"

namespace game::bolt {

struct Moment : PictureLook {
    float t; // 0..1 through the copy's life
};

// A point of the box in its own units: u across (-1 behind .. +1 ahead, so it mirrors with the
// facing), v up (-1 on the ground .. +1 at the top).
engine::Vec2 at(const Moment& m, float u, float v);
// The direction `radians` above the forward horizontal, forward being the cast's way.
engine::Vec2 ahead(const Moment& m, float radians);
// 0 before `from`, 1 after `to`, eased between.
float ramp(float t, float from, float to);
// The opacity of the moment: full until `from`, gone at the end of the life.
float fadeOut(const Moment& m, float from = 0.55f);
// A flat ring on the ground seen at a slant.
void flatRing(const Moment& m, engine::Vec2 c, float rx, float ry, float width, engine::Color color);
// An arc round `c` from `a0` to `a1` (angles as for `ahead`).
void aheadArc(const Moment& m, engine::Vec2 c, float r, float a0, float a1, float width, engine::Color color,
              int steps = 10);

// Rising from or striking the ground.
void waterGeyser(const Moment& m);
void shadowHand(const Moment& m);
void stoneFist(const Moment& m);
void frostSpike(const Moment& m);
void vineLash(const Moment& m);
void axeCleave(const Moment& m);
void swordRain(const Moment& m);
// Flying or falling the cast's way.
void fallingStars(const Moment& m);
void cogSaw(const Moment& m);
void petalGust(const Moment& m);
void fanGale(const Moment& m);
void sandSpiral(const Moment& m);
void flameJet(const Moment& m);
void shieldRam(const Moment& m);

} // namespace game::bolt
