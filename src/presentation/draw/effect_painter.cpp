/*
 * Draws short-lived effects, markers and pickups by picture name, working everything out afresh
 * each frame from an age or clock and a seed hashed from the object. Renderers and particle
 * systems come in by separate entry points: a renderer's name is tried against the pictures here,
 * then offered to the other painters in turn, and ends as a plain dot if none takes it. A particle
 * system is first turned into a burst in pixels and then handed to one of the burst functions.
 * Some names are handled on both sides, the renderer giving the central shape and the particles
 * what flies out of it.
 */
#include "presentation/draw/effect_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/balls_painter.h"
#include "presentation/draw/beam_painter.h"
#include "presentation/draw/bolt_painter.h"
#include "presentation/draw/bombs_painter.h"
#include "presentation/draw/combo_painter.h"
#include "presentation/draw/dash_painter.h"
#include "presentation/draw/directional_painter.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/enemy_bomb_painter.h"
#include "presentation/draw/ice_painter.h"
#include "presentation/draw/leap_painter.h"
#include "presentation/draw/loop_skill_painter.h"
#include "presentation/draw/picture_colors.h"
#include "presentation/draw/shadow_bomb_painter.h"
#include "presentation/draw/skill_effect_painter.h"
#include "presentation/draw/skill_object_painter.h"
#include "presentation/draw/skill_timer_painter.h"
#include "presentation/draw/strike_painter.h"
#include "presentation/draw/summon_painter.h"
#include "presentation/draw/variants_painter.h"

namespace game {

using namespace engine;

namespace {

using namespace effect_math;

// ---- particle bursts ----

struct Burst {
    // A burst borrows the batch and lives for one paint call. It is filled by position in several
    // places, so the order of these fields must not change without changing those lists.
    ShapeBatch& batch;
    Vec2 center;        // pixels
    float scale;        // pixels per world unit
    float age, life, t; // t = age / life, 0..1
    uint32_t seed;
    Color color;
    // At most 64 when it comes from paintParticles, which bounds the shapes one system can add.
    int count;
    float speed, size; // world units
};

// Streaks flying out from the centre, slowing and shrinking, white-hot at first.
void sparks(const Burst& b, bool round) {
    for (int i = 0; i < b.count; ++i) {
        float a = unit(b.seed, uint32_t(i)) * 2 * kPi;
        // Speeds spread from 0.5 to 1.2 of the nominal one. Salt 1 keeps a spark's speed unrelated
        // to its angle, which uses salt 0.
        float sp = b.speed * (0.5f + 0.7f * unit(b.seed, uint32_t(i), 1));
        // The distance is a closed formula of the age, so no position needs storing. Its slope
        // falls as 1 - 0.9t, leaving a spark a tenth of its starting speed at the end.
        float dist = sp * b.age * (1 - 0.45f * b.t);
        Vec2 d = dirOf(a);
        // Sparks droop as they slow: a drop that grows with the distance flown.
        Vec2 p = b.center + d * (dist * b.scale) - Vec2{0, 0.3f * b.speed * b.age * b.t * b.scale};
        float fade = std::pow(1 - b.t, 1.2f);
        // White gives way to the burst's own colour by t = 0.4, since 0.4 * 2.5 reaches 1.
        Color c = alpha(mixC(kWhite, b.color, std::min(1.0f, b.t * 2.5f)), b.color.a * fade);
        float w = std::max(1.0f, b.size * b.scale * 0.38f * (1 - b.t));
        // Round bursts draw a dot at the same place instead of a streak.
        if (round) {
            b.batch.addCircle(p, std::max(1.0f, b.size * b.scale * 0.5f * (1 - b.t)), c);
            continue;
        }
        // A streak no longer than the way it has come, so the burst opens out from its centre.
        float len = std::min(b.size * b.scale * (0.6f + 1.6f * (1 - b.t)), dist * b.scale * 0.85f + w);
        // The line trails back from p along the outward direction. At age 0 the distance is 0, so
        // the length can be no more than the width w.
        b.batch.addLine(p - d * len, p, w, c);
    }
}

// Zigzag bolts around the centre that re-strike ten times a second (from the age, so stable).
void crackle(const Burst& b) {
    // Six shapes share the burst's life however long it is: with a life of 0.6 seconds each holds
    // for 0.1. The age stays below the life, so the value runs from 0 to 5.
    uint32_t flicker = uint32_t(b.age / b.life * 6);
    float fade = 1 - b.t;
    // The factor 1.5 is clamped inside alpha(), so the core keeps its strength for the first third
    // of the life and fades only after that.
    b.batch.addCircle(b.center, b.size * b.scale * (0.6f - 0.3f * b.t),
                      alpha(mixC(b.color, kWhite, 0.5f), 1.5f * fade));
    // Small bursts still get six bolts; a count of 20 gives eleven.
    for (int i = 0; i < std::max(6, b.count / 2 + 1); ++i) {
        float a = unit(b.seed, uint32_t(i), flicker) * 2 * kPi;
        // Radius and length use fixed salts and only the angle uses the flicker, so a bolt jumps
        // round the centre but keeps its size. The start moves out from 0.5 to 3.5 sizes, before
        // the random factor.
        float r0 = b.size * b.scale * (0.5f + 3.0f * b.t) * (0.6f + 0.4f * unit(b.seed, uint32_t(i), 3));
        float len = b.speed * 0.09f * b.scale * (0.6f + 0.6f * unit(b.seed, uint32_t(i), 4));
        Vec2 d = dirOf(a), n{-d.y, d.x};
        Vec2 p0 = b.center + d * r0;
        // The kink goes a quarter length to one side, then p2 comes back 0.3 and ends slightly
        // past the axis on the other side.
        Vec2 p1 = p0 + d * (len * 0.5f) + n * (len * 0.25f);
        Vec2 p2 = p1 + d * (len * 0.5f) - n * (len * 0.3f);
        float w = std::max(1.5f, b.size * b.scale * 0.4f * fade);
        Color c = alpha(mixC(kWhite, b.color, 0.6f), b.color.a * fade);
        b.batch.addLine(p0, p1, w, c);
        b.batch.addLine(p1, p2, w, c);
    }
    // Half as many slower, smaller motes join the bolts. The changed seed matters: with the same
    // one, each mote would fly along the angle its bolt has in the first flicker.
    sparks({b.batch, b.center, b.scale, b.age, b.life, b.t, b.seed ^ 77, b.color, b.count / 2, b.speed * 0.6f,
            b.size * 0.6f},
           true);
}

// Soft grey puffs rolling out low over the ground, growing and thinning.
void dust(const Burst& b) {
    for (int i = 0; i < b.count; ++i) {
        // One random number sends the puff left or right, so the cloud spreads along the ground
        // and not in a circle.
        float side = unit(b.seed, uint32_t(i)) < 0.5f ? -1.0f : 1.0f;
        float sp = b.speed * (0.4f + 0.8f * unit(b.seed, uint32_t(i), 1));
        float dist = sp * b.age * (1 - 0.5f * b.t);
        // The rise has no slowing term while the sideways run has one, so puffs climb at a steady
        // rate as they stop spreading.
        float rise = (0.08f + 0.3f * unit(b.seed, uint32_t(i), 2)) * b.speed * b.age;
        Vec2 p = b.center + Vec2{side * dist, rise} * b.scale;
        float r = b.size * b.scale * (0.35f + 0.9f * b.t) * (0.7f + 0.6f * unit(b.seed, uint32_t(i), 3));
        b.batch.addCircle(p, r, alpha(b.color, b.color.a * 0.75f * std::pow(1 - b.t, 1.5f)));
    }
}

// Four-pointed twinkles scattered round a pickup, each flashing on its own beat.
void twinkles(const Burst& b) {
    for (int i = 0; i < b.count; ++i) {
        float a = unit(b.seed, uint32_t(i)) * 2 * kPi;
        // The scatter is 0.15 to 0.45 world units whatever the particle size, which sets only the
        // length of the arms.
        float rad = (0.15f + 0.3f * unit(b.seed, uint32_t(i), 1)) * b.scale;
        Vec2 p = b.center + dirOf(a) * rad + Vec2{0, b.speed * 0.15f * b.age * b.scale};
        // Each twinkle has its own rate, 1.6 to 2.6 flashes a second, and its own starting point,
        // so they do not blink together.
        float beat =
            std::fmod(b.age * (1.6f + unit(b.seed, uint32_t(i), 2)) + unit(b.seed, uint32_t(i), 3), 1.0f);
        // The sine is zero at both ends of the beat, so the wrap of fmod does not show; squaring
        // it makes the flash shorter and sharper.
        float glow = std::sin(beat * kPi);
        glow *= glow;
        float s = b.size * b.scale * (0.4f + 1.2f * glow) * (1 - b.t * 0.6f);
        // Arms under 0.8 pixels are skipped, since the line width never goes below one pixel and
        // they would show as specks between flashes.
        if (s < 0.8f) continue;
        Color c = alpha(mixC(b.color, kWhite, 0.5f * glow), b.color.a * glow * (1 - b.t));
        b.batch.addLine(p - Vec2{s, 0}, p + Vec2{s, 0}, std::max(1.0f, s * 0.25f), c);
        b.batch.addLine(p - Vec2{0, s}, p + Vec2{0, s}, std::max(1.0f, s * 0.25f), c);
    }
}

// ---- renderer pictures ----

float ageOf(const Renderer& r, float fallbackSeconds, float& life) {
    // The particle system on the same object serves as the clock. Its lifetime is raised to at
    // least 0.05 because callers divide by life. Without one, life is half a second and the
    // caller's fallback is the age; the callers here pass 0, which holds the picture at its first
    // moment.
    if (const ParticleSystem* ps = r.gameObject().GetComponent<ParticleSystem>()) {
        life = std::max(0.05f, ps->startLifetime);
        return ps->age();
    }
    life = 0.5f;
    return fallbackSeconds;
}

// The blow itself: a white-hot star at the point of impact and a slash arc across it.
void impact(ShapeBatch& batch, Vec2 c, float R, float t, uint32_t seed, Color color) {
    if (t >= 1) return;
    // The slash tilts up to 0.7 radians either way and is turned half round for about half of the
    // seeds. Here 1 and 2 are indices, not salts.
    const float theta = (unit(seed, 1) - 0.5f) * 1.4f + (unit(seed, 2) < 0.5f ? 0 : kPi);
    // The star has its own shorter clock and is gone at 45% of the life, while the arc lasts to
    // the end.
    const float e = std::min(1.0f, t / 0.45f);
    if (e < 1) {
        Color hot = alpha(mixC(kWhite, color, 0.25f), 1 - e);
        for (int i = 0; i < 4; ++i) {
            Vec2 d = dirOf(theta + float(i) * kPi * 0.5f + 0.4f);
            // Odd arms are 0.6 as long, giving a long and a short axis; the extra 0.4 radians
            // above turns the star away from the arc.
            float len = R * (0.35f + 0.7f * e) * (i % 2 ? 0.6f : 1.0f);
            batch.addLine(c + d * (R * 0.08f), c + d * len, std::max(1.5f, R * 0.13f * (1 - e)), hot);
        }
        batch.addCircle(c, R * 0.32f * (1 - e) + 1, alpha(kWhite, 0.9f * (1 - e)));
        batch.addCircle(c, R * (0.25f + 0.55f * e), alpha(color, 0.8f * (1 - e)), std::max(1.5f, R * 0.06f));
    }
    // The arc: revealed in a tenth of its life, then fading.
    const float reveal = std::min(1.0f, t / 0.18f), fade = 1 - std::max(0.0f, (t - 0.2f) / 0.8f);
    // The circle's centre is put one arc radius back from the impact along n, so the middle of the
    // 1.7 radian arc passes exactly through c.
    const float arcR = R * 0.85f, span = 1.7f;
    const Vec2 n = dirOf(theta + kPi * 0.5f);
    const Vec2 arcCenter = c - n * arcR;
    constexpr int kSegments = 6;
    Vec2 prev = arcCenter + dirOf(theta + kPi * 0.5f - span * 0.5f) * arcR;
    for (int i = 1; i <= kSegments; ++i) {
        float s = float(i) / kSegments;
        // The small tolerance keeps a segment whose end equals the reveal from being lost to
        // rounding: at t = 0.09 the reveal is 0.5, and segment 3 of 6 ends at 0.5.
        if (s > reveal + 1e-4f) break;
        Vec2 p = arcCenter + dirOf(theta + kPi * 0.5f - span * 0.5f + span * s) * arcR;
        float w = std::max(1.5f, R * 0.13f * std::sin(s * kPi) * fade + 1);
        batch.addLine(prev, p, w, alpha(mixC(kWhite, color, 0.35f), fade));
        prev = p;
    }
}

// Grows from a quarter of R to the full R while thinning and fading, and draws nothing from t = 1
// on, so callers may pass a finished t.
void ring(ShapeBatch& batch, Vec2 c, float R, float t, Color color) {
    if (t >= 1) return;
    batch.addCircle(c, R * (0.25f + 0.75f * t), alpha(color, color.a * (1 - t)),
                    std::max(1.5f, R * 0.12f * (1 - t)));
}

// The crescent is a run of points on the upper part of an ellipse centred below the box, shown up
// to the reveal. The first quarter of the life sweeps it out; the rest fades it.
void slash(ShapeBatch& batch, Box px, float t, Color color, float facing) {
    if (t >= 1) return;
    // A long crescent swept across the box, thickest in its middle.
    const float reveal = std::min(1.0f, t / 0.25f), fade = 1 - std::max(0.0f, (t - 0.25f) / 0.75f);
    const float R = px.half.x * 0.95f;
    // With the centre 1.1 half-heights down and a vertical radius of 1.9, the crest is 0.8
    // half-heights above the box's middle, inside the box.
    const Vec2 center = px.center - Vec2{0, px.half.y * 1.1f};
    constexpr int kSegments = 8;
    // The wide coloured glow is finished before the narrow bright core starts; drawn segment by
    // segment, the next glow would cover the core's joints.
    for (int pass = 0; pass < 2; ++pass) {
        Vec2 prev;
        for (int i = 0; i <= kSegments; ++i) {
            float s = float(i) / kSegments;
            if (s > reveal + 1e-4f) break;
            // The angle falls from 0.85 to 0.15 of a half turn, so the sweep goes left to right;
            // the line below mirrors it for a left-facing object.
            float a = kPi * (0.85f - 0.7f * s);
            if (facing < 0) a = kPi - a;
            Vec2 p = center + Vec2{std::cos(a) * R, std::sin(a) * px.half.y * 1.9f};
            if (i > 0) {
                float w = std::max(1.5f, px.half.y * 0.28f * std::sin(s * kPi) * fade);
                Color c = pass == 0 ? alpha(color, 0.55f * fade) : alpha(mixC(kWhite, color, 0.2f), fade);
                batch.addLine(prev, p, pass == 0 ? w * 1.8f : w * 0.6f, c);
            }
            prev = p;
        }
    }
}

// The Animator's curves drive size and height, and its state time drives the fade. With no
// Animator or no state the defaults stand: full size, no rise, no fade.
void missMarker(ShapeBatch& batch, const Renderer& r, Box px, float scale) {
    float grow = 1, rise = 0, t = 0;
    if (const Animator* a = r.gameObject().GetComponent<Animator>(); a && a->state()) {
        grow = poseValue(*a->state(), "scale", a->stateTime(), 1);
        rise = poseValue(*a->state(), "rise", a->stateTime(), 0);
        // A state of zero length counts as its start, which avoids dividing by zero.
        t = a->stateLength() > 0 ? std::clamp(a->stateTime() / a->stateLength(), 0.0f, 1.0f) : 0;
    }
    // Full strength until 55% of the state, then a straight fade: t = 0.775 gives one half.
    const float fade = 1 - std::max(0.0f, (t - 0.55f) / 0.45f);
    // The rise is in world units, hence the scale to pixels.
    const Vec2 c = px.center + Vec2{0, rise * scale};
    const float h = px.half.x * 0.8f * grow;
    const Color grey{0.86f, 0.87f, 0.9f, 1}, rim{0.12f, 0.12f, 0.16f, 1};
    // A whiff: an empty swoosh through the air and a grey cross.
    Vec2 prev = c + Vec2{-h * 2.0f, -h * 0.2f};
    // Width and alpha both grow with s, so the swoosh starts as nothing and is strongest at the
    // end next to the cross.
    for (int i = 1; i <= 4; ++i) {
        float s = float(i) / 4;
        Vec2 p = c + Vec2{-h * 2.0f + h * 1.5f * s, -h * 0.2f + h * 0.55f * std::sin(s * kPi)};
        batch.addLine(prev, p, std::max(1.5f, h * 0.12f * s), alpha(grey, 0.6f * fade * s));
        prev = p;
    }
    const float x = h * 0.7f, w = std::max(2.5f, h * 0.28f);
    Vec2 o = c + Vec2{h * 0.5f, 0};
    // The dark pass is 3 pixels wider, leaving a 1.5 pixel rim on each side; both strokes of a
    // pass go down together so the rim does not cut across the grey.
    for (int pass = 0; pass < 2; ++pass) {
        Color col = pass == 0 ? alpha(rim, 0.8f * fade) : alpha(grey, fade);
        float ww = pass == 0 ? w + 3 : w;
        batch.addLine(o + Vec2{-x, -x}, o + Vec2{x, x}, ww, col);
        batch.addLine(o + Vec2{-x, x}, o + Vec2{x, -x}, ww, col);
    }
}

void coin(ShapeBatch& batch, Vec2 c, float R, float seconds, float phase) {
    const Color dark{0.62f, 0.42f, 0.05f, 1}, gold{1.0f, 0.8f, 0.2f, 1}, light{1.0f, 0.93f, 0.55f, 1};
    // A spinning coin: a disc seen edge-on narrows to a rounded bar.
    float w = std::max(0.14f, std::fabs(std::cos(seconds * 3.2f + phase)));
    float hw = R * w;
    // The segment is shortened at each end by the half-width, so rounded ends of radius hw still
    // reach R. Seen face on, w is 1 and both points fall on the centre.
    Vec2 a{c.x, c.y - (R - hw)}, b{c.x, c.y + (R - hw)};
    batch.addLine(a, b, 2 * hw + 3, dark);
    batch.addLine(a, b, 2 * hw, gold);
    // The inner disc and the mark show only while the face is turned enough towards the viewer; on
    // the narrow edge they would not fit.
    if (w > 0.4f) {
        float iw = hw * 0.62f;
        Vec2 ia{c.x, c.y - (R * 0.62f - iw)}, ib{c.x, c.y + (R * 0.62f - iw)};
        batch.addLine(ia, ib, 2 * iw, light);
        batch.addLine({c.x, c.y - R * 0.32f}, {c.x, c.y + R * 0.32f}, std::max(1.5f, R * 0.16f * w), dark);
    }
    // A glint every 1.25 seconds, lasting the first 0.3 of that, about 0.375 seconds. Its sine
    // starts and ends at zero, so it does not pop.
    float shine = std::fmod(seconds * 0.8f + phase, 1.0f);
    if (shine < 0.3f) {
        float s = std::sin(shine / 0.3f * kPi) * R * 0.45f;
        Vec2 p{c.x - hw * 0.35f, c.y + R * 0.4f};
        batch.addLine(p - Vec2{s, 0}, p + Vec2{s, 0}, std::max(1.0f, s * 0.2f), kWhite);
        batch.addLine(p - Vec2{0, s}, p + Vec2{0, s}, std::max(1.0f, s * 0.2f), kWhite);
    }
}

void heart(ShapeBatch& batch, Vec2 c, float R, float seconds) {
    // Cutting off the negative half and raising to the sixth power turns the sine into one short
    // thump about every 1.26 seconds, with rest between.
    const float beat = std::pow(std::max(0.0f, std::sin(seconds * 5.0f)), 6.0f);
    const float s = R * (0.9f + 0.12f * beat);
    const Color rim{0.45f, 0.05f, 0.08f, 1}, red{0.93f, 0.2f, 0.25f, 1};
    // The whole outline goes down 2.5 pixels larger before any red, so no dark seam shows where
    // the two lobes and the turned square overlap.
    for (int pass = 0; pass < 2; ++pass) {
        float g = pass == 0 ? 2.5f : 0;
        Color col = pass == 0 ? rim : red;
        batch.addCircle({c.x - s * 0.4f, c.y + s * 0.18f}, s * 0.45f + g, col);
        batch.addCircle({c.x + s * 0.4f, c.y + s * 0.18f}, s * 0.45f + g, col);
        batch.addRotatedRect({c.x, c.y - s * 0.16f}, {s * 0.56f + g, s * 0.56f + g}, kPi * 0.25f, col);
    }
    batch.addCircle({c.x - s * 0.45f, c.y + s * 0.3f}, s * 0.14f, {1, 0.75f, 0.78f, 1});
    // A small white cross: a health potion's mark.
    batch.addLine({c.x, c.y - s * 0.05f}, {c.x, c.y + s * 0.33f}, std::max(1.5f, s * 0.13f), kWhite);
    batch.addLine({c.x - s * 0.19f, c.y + s * 0.14f}, {c.x + s * 0.19f, c.y + s * 0.14f},
                  std::max(1.5f, s * 0.13f), kWhite);
}

void droplet(ShapeBatch& batch, Vec2 c, float R, float seconds) {
    const Color rim{0.05f, 0.15f, 0.45f, 1}, blue{0.22f, 0.55f, 1.0f, 1};
    // The size breathes gently between 0.9 and 1.0 of R.
    const float s = R * (0.95f + 0.05f * std::sin(seconds * 4.0f));
    for (int pass = 0; pass < 2; ++pass) {
        float g = pass == 0 ? 2.5f : 0;
        Color col = pass == 0 ? rim : blue;
        batch.addCircle({c.x, c.y - s * 0.22f}, s * 0.6f + g, col);
        // A square turned 45 degrees above the belly's centre gives the drop its point; the rim is
        // drawn first here too, for the same reason as in heart().
        batch.addRotatedRect({c.x, c.y + s * 0.16f}, {s * 0.42f + g, s * 0.42f + g}, kPi * 0.25f, col);
    }
    batch.addCircle({c.x - s * 0.2f, c.y - s * 0.12f}, s * 0.16f, {0.75f, 0.9f, 1, 1});
    batch.addCircle({c.x + s * 0.12f, c.y - s * 0.38f}, s * 0.08f, {0.75f, 0.9f, 1, 0.8f});
}

void star(ShapeBatch& batch, Vec2 c, float R, float seconds) {
    const Color rim{0.12f, 0.13f, 0.17f, 1}, steel{0.78f, 0.82f, 0.9f, 1}, edge{0.95f, 0.97f, 1, 1};
    const float spin = seconds * 5.0f;
    for (int pass = 0; pass < 2; ++pass) {
        float g = pass == 0 ? 2.5f : 0;
        // Two bars at right angles make the four blades. The rim pass completes all of its pieces
        // before the steel pass begins, so the outline stays on the outside.
        for (int k = 0; k < 2; ++k)
            batch.addRotatedRect(c, {R * 0.6f + g, R * 0.16f + g}, spin + float(k) * kPi * 0.5f,
                                 pass == 0 ? rim : steel);
        batch.addRotatedRect(c, {R * 0.32f + g, R * 0.32f + g}, spin + kPi * 0.25f, pass == 0 ? rim : steel);
    }
    for (int k = 0; k < 4; ++k) {
        // The bright edges use the same spin angle as the bars, which keeps them on the blades as
        // the star turns.
        Vec2 d = dirOf(spin + float(k) * kPi * 0.5f);
        batch.addLine(c + d * (R * 0.2f), c + d * (R * 0.55f), std::max(1.0f, R * 0.05f), edge);
    }
    batch.addCircle(c, R * 0.12f, rim);
}

bool is(std::string_view name, std::string_view what) { return name == what; }

} // namespace

// The first match wins and ends the call, so a name tested higher up never reaches the painters
// below. True means that the name was recognised, even when nothing was drawn.
bool EffectPainter::paint(PaintContext& context, const Renderer& renderer, Box pixels) const {
    ShapeBatch& batch = context.batch;
    const std::string& name = renderer.picture.name;
    const uint32_t seed = seedOf(renderer.gameObject());
    // The smaller half keeps round shapes inside a box that is not square.
    const float R = std::min(pixels.half.x, pixels.half.y);
    const Color tint = renderer.color;
    float life = 0.5f;
    const float facing = renderer.gameObject().transform.right().x < 0 ? -1.0f : 1.0f;

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("spark_", 0) == 0) {
        float age = ageOf(renderer, 0, life);
        impact(batch, pixels.center, R, age / life, seed, tint);
        return true;
    }
    if (is(name, "burst_violet")) {
        float age = ageOf(renderer, 0, life), t = age / life;
        // A finished effect still returns true; falling through would end in the plain dot at the
        // bottom.
        if (t >= 1) return true;
        impact(batch, pixels.center, R * 0.8f, t, seed, tint);
        ring(batch, pixels.center, R, t, tint);
        // The inner ring runs 1.4 times as fast and is over at about t = 0.71; the clamp to 1
        // makes ring() draw nothing after that.
        ring(batch, pixels.center, R * 0.7f, std::min(1.0f, t * 1.4f), mixC(tint, kWhite, 0.4f));
        return true;
    }
    if (is(name, "crackle_yellow")) {
        float age = ageOf(renderer, 0, life), t = age / life;
        // Only the ring is drawn here; the bolts for this name come from paintParticles.
        ring(batch, pixels.center, R * 0.9f, t, tint);
        return true;
    }
    if (is(name, "slash_blue")) {
        float age = ageOf(renderer, 0, life);
        slash(batch, pixels, age / life, tint, facing);
        return true;
    }
    if (is(name, "dust_grey")) {
        float age = ageOf(renderer, 0, life), t = age / life;
        if (t >= 1) return true;
        // The puff's heart, low on the ground; its particles roll outwards.
        Vec2 base{pixels.center.x, pixels.minY() + pixels.half.y * 0.4f};
        // Three puffs side by side that spread apart as they grow. The last factor is 1 for the
        // middle puff and 0 for the outer ones, so only the middle one rises.
        for (int i = -1; i <= 1; ++i)
            batch.addCircle(base +
                                Vec2{float(i) * R * (0.5f + 0.6f * t), R * 0.2f * t * float(1 - std::abs(i))},
                            R * (0.35f + 0.4f * t), alpha(tint, tint.a * 0.6f * (1 - t) * (1 - t)));
        return true;
    }
    if (is(name, "ring_blue")) {
        float age = ageOf(renderer, 0, life);
        ring(batch, pixels.center, R, age / life, tint);
        return true;
    }
    if (is(name, "flash_white")) {
        // With flashes turned off the picture counts as handled and leaves the screen alone.
        if (!context.flashes) return true;
        float age = ageOf(renderer, 0, life), t = age / life;
        if (t < 1)
            batch.addCircle(pixels.center, R * (0.6f + 0.5f * t), alpha(tint, tint.a * (1 - t) * (1 - t)));
        return true;
    }
    if (is(name, kEnemyBombPicture)) {
        paintEnemyBomb(batch, renderer, pixels, context.realSeconds);
        return true;
    }
    if (is(name, "miss_marker")) {
        missMarker(batch, renderer, pixels, context.toPixels.scale);
        return true;
    }
    // A fixed offset per object, from 0 up to 6, so that pickups lying near each other do not move
    // in step. They run on the context's real seconds, unlike the painters below that take game
    // seconds.
    const float phase = unit(seed, 9) * 6.0f;
    const float seconds = context.realSeconds;
    if (is(name, "pickup_coin")) {
        // The coin gets its phase separately because it adds it to two clocks of different rates;
        // the other pickups simply add it to the time.
        coin(batch, pixels.center, R * 0.78f, seconds, phase);
        return true;
    }
    if (is(name, "pickup_health")) {
        heart(batch, pixels.center, R * 0.85f, seconds + phase);
        return true;
    }
    if (is(name, "pickup_mana")) {
        droplet(batch, pixels.center, R * 0.85f, seconds + phase);
        return true;
    }
    if (is(name, "pickup_weapon")) {
        star(batch, pixels.center, R * 1.05f, seconds + phase);
        return true;
    }
    // Each painter says whether it took the name, and the first one that does ends the search. A
    // new painter must return false for names that are not its own, or it hides the ones after it.
    if (paintSkillEffect(context, renderer, pixels)) return true;
    if (paintSkillObject(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintBolt(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintDash(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintDirectional(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintStrike(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintShadowBomb(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintSummon(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintVariant(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintSkillTimer(batch, renderer, pixels)) return true;
    if (paintBeam(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintBall(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintLeap(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintCombo(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintLoopSkill(context, renderer, pixels)) return true;
    if (paintIceSkill(batch, renderer, pixels, context.gameSeconds)) return true;
    if (paintBombs(batch, renderer, pixels, context.gameSeconds)) return true;
    // A name nobody took still shows up, as a dot in its name's colour times the tint, and the
    // false result tells the caller so.
    batch.addCircle(pixels.center, R, times(pictureColor(name), tint));
    return false;
}

void EffectPainter::paintParticles(PaintContext& context, const ParticleSystem& ps) const {
    const float life = ps.startLifetime, age = ps.age();
    // Past this line the life is positive and t lies from 0 up to but not including 1, which the
    // division below and the powers of 1 - t in the burst functions rely on.
    if (life <= 0 || age < 0 || age >= life || ps.count <= 0) return;
    Vec3 w = ps.transform().position();
    // The centre is converted to pixels here, while speed and size stay in world units and are
    // multiplied by the scale in the burst functions.
    Burst b{context.batch,
            context.toPixels({w.x, w.y}),
            context.toPixels.scale,
            age,
            life,
            age / life,
            seedOf(ps),
            ps.color,
            std::min(ps.count, 64),
            ps.speed,
            ps.size};
    const std::string& name = ps.picture.name;
    // A skill's picture on the same object draws the whole effect; its particle system is its clock.
    if (isSkillEffectPicture(name))
        if (const auto* r = ps.gameObject().GetComponent<Renderer>(); r && r->picture.name == name) return;
    // The name picks the kind of burst, and a name not listed gets round motes at the end. For
    // "burst_violet" round motes go first, then half as many faster, thinner streaks with another
    // seed so that they do not follow the motes.
    if (name.rfind("spark_", 0) == 0 || is(name, "slash_blue"))
        sparks(b, false);
    else if (is(name, "burst_violet"))
        sparks(b, true), sparks({b.batch, b.center, b.scale, age, life, b.t, b.seed ^ 5, b.color, b.count / 2,
                                 b.speed * 1.3f, b.size * 0.7f},
                                false);
    else if (is(name, "crackle_yellow"))
        crackle(b);
    else if (is(name, "dust_grey"))
        dust(b);
    else if (is(name, "sparkle"))
        twinkles(b);
    else if (is(name, "ring_blue"))
        ring(b.batch, b.center, b.size * b.scale, b.t, b.color);
    else if (is(name, "flash_white")) {
        // The same switch as in paint(), needed again because the particles draw a flash of their
        // own.
        if (context.flashes)
            b.batch.addCircle(b.center, b.size * b.scale * (0.5f + 0.5f * b.t),
                              alpha(b.color, b.color.a * (1 - b.t) * (1 - b.t)));
    } else
        sparks(b, true);
}

} // namespace game
