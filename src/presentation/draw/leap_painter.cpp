#include "presentation/draw/leap_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

struct Look : PictureLook {
    float t; // 0..1 through its object's animation state
};

// A point of the box in its own units: u across (-1 behind .. +1 ahead), v up (-1 .. +1).
Vec2 at(const Look& l, float u, float v) {
    return l.px.center + Vec2{l.facing * u * l.px.half.x, v * l.px.half.y};
}

void shockWave(const Look& l) {
    const Color dust = tinted({0.85f, 0.72f, 0.5f, 0.8f}, l.tint),
                light = tinted({1.0f, 0.95f, 0.7f, 1}, l.tint);
    const float fade = 1 - l.t;
    const Vec2 c{l.px.center.x, l.px.center.y - l.px.half.y * 0.3f};
    // Three flat rings racing outwards, the first the brightest, over a flash where the feet hit.
    for (int k = 0; k < 3; ++k) {
        const float s = std::clamp(l.t * 1.4f - 0.15f * float(k), 0.0f, 1.0f);
        if (s <= 0) continue;
        const float rx = l.px.half.x * s, ry = l.px.half.y * (0.25f + 0.4f * s);
        Vec2 prev = c + Vec2{rx, 0};
        for (int i = 1; i <= 28; ++i) {
            const float a = 2 * kPi * float(i) / 28;
            const Vec2 p = c + Vec2{std::cos(a) * rx, std::sin(a) * ry};
            l.batch.addLine(prev, p, std::max(1.5f, l.R * (0.22f - 0.05f * float(k)) * fade),
                            alpha(mixC(light, dust, 0.35f * float(k)), fade * (1 - 0.25f * float(k))));
            prev = p;
        }
    }
    if (l.t < 0.3f) l.batch.addCircle(c, l.R * (0.4f + 2.0f * l.t), alpha(light, (0.3f - l.t) * 3));
    // Dust kicked up both ways, falling back as the rings pass.
    for (int i = 0; i < 14; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float reach = (0.2f + 0.8f * unit(l.seed, uint32_t(i))) * l.t;
        const float rise = std::sin(std::min(1.0f, l.t * 1.3f) * kPi) * (0.3f + unit(l.seed, uint32_t(i), 3));
        const Vec2 p = c + Vec2{side * reach * l.px.half.x, rise * l.px.half.y};
        l.batch.addCircle(p, l.R * (0.12f + 0.12f * unit(l.seed, uint32_t(i), 5)), alpha(dust, 0.8f * fade));
    }
}

// The blade at an angle (radians, 0 = straight ahead, pi/2 = straight up) from the pivot.
void greatBlade(const Look& l, Vec2 pivot, float angle, float length, float width, Color steel, Color edge) {
    const Vec2 d{l.facing * std::cos(angle), std::sin(angle)};
    const Vec2 n{-d.y, d.x};
    const Vec2 guard = pivot + d * (length * 0.16f), tip = pivot + d * length;
    l.batch.addLine(pivot, guard, width * 0.35f, tinted({0.35f, 0.22f, 0.12f, 1}, l.tint)); // the grip
    l.batch.addLine(guard - n * width, guard + n * width, width * 0.4f,
                    tinted({0.85f, 0.7f, 0.25f, 1}, l.tint));
    const Vec2 base0 = guard + n * (width * 0.5f), base1 = guard - n * (width * 0.5f);
    const Vec2 shoulder = pivot + d * (length * 0.85f);
    l.batch.addTriangle(base0, base1, shoulder - n * (width * 0.45f), steel);
    l.batch.addTriangle(base0, shoulder - n * (width * 0.45f), shoulder + n * (width * 0.45f), steel);
    l.batch.addTriangle(shoulder + n * (width * 0.45f), shoulder - n * (width * 0.45f), tip, steel);
    l.batch.addLine(guard, tip, std::max(1.0f, width * 0.12f), edge); // the fuller's gleam
}

void velkanSword(const Look& l) {
    const Color steel = tinted({0.78f, 0.82f, 0.92f, 1}, l.tint),
                trail = tinted({0.6f, 0.8f, 1.0f, 0.6f}, l.tint);
    const float fade = l.t < 0.75f ? 1 : 1 - (l.t - 0.75f) / 0.25f;
    // Swung over the first half: from low behind (about 200 degrees) over the top to the ground
    // ahead (about -20 degrees), easing out; then it rests planted and fades.
    const float swing = std::min(1.0f, l.t / 0.45f);
    const float eased = 1 - (1 - swing) * (1 - swing);
    const float a0 = kPi * 1.1f, a1 = -kPi * 0.08f;
    const float angle = a0 + (a1 - a0) * eased;
    const Vec2 pivot = at(l, -0.35f, -0.2f);
    const float length = l.px.half.x * 1.25f, width = l.R * 0.32f;
    // The crescent left behind by the edge: strokes between the angle it came from and where it is.
    constexpr int kTrail = 14;
    for (int i = 0; i < kTrail; ++i) {
        const float s0 = float(i) / kTrail, s1 = float(i + 1) / kTrail;
        const float b0 = a0 + (angle - a0) * s0, b1 = a0 + (angle - a0) * s1;
        const Vec2 p0 = pivot + Vec2{l.facing * std::cos(b0), std::sin(b0)} * (length * 0.92f);
        const Vec2 p1 = pivot + Vec2{l.facing * std::cos(b1), std::sin(b1)} * (length * 0.92f);
        l.batch.addLine(p0, p1, width * (0.3f + 1.2f * s1), alpha(trail, s1 * fade * (swing < 1 ? 1 : 0.5f)));
    }
    greatBlade(l, pivot, angle, length, width, alpha(steel, fade), alpha(kWhite, 0.8f * fade));
    // Where it bites the ground: a spray of sparks.
    if (swing >= 1) {
        const Vec2 hit = pivot + Vec2{l.facing * std::cos(a1), std::sin(a1)} * length;
        for (int i = 0; i < 8; ++i) {
            const float a = kPi * (0.15f + 0.7f * unit(l.seed, uint32_t(i)));
            const float r = l.R * (0.3f + 0.9f * (l.t - 0.45f));
            l.batch.addLine(hit, hit + Vec2{std::cos(a) * l.facing, std::sin(a)} * r,
                            std::max(1.5f, l.R * 0.05f), alpha(kWhite, fade));
        }
    }
}

// One zigzag bolt from the top of the box to the ground at u.
void bolt(const Look& l, float u, uint32_t strike, float strength) {
    const Color glow = tinted({0.55f, 0.65f, 1.0f, 0.4f}, l.tint),
                core = tinted({0.95f, 0.97f, 1.0f, 1}, l.tint);
    constexpr int kJoints = 7;
    Vec2 prev = at(l, u + (unit(l.seed, strike, 1) - 0.5f) * 0.15f, 1);
    for (int i = 1; i <= kJoints; ++i) {
        const float s = float(i) / kJoints;
        const float sway = i == kJoints ? 0 : (unit(l.seed, uint32_t(i), strike + 11) - 0.5f) * 0.18f;
        const Vec2 p = at(l, u + sway, 1 - 2 * s);
        l.batch.addLine(prev, p, l.R * 0.35f * strength, alpha(glow, strength));
        l.batch.addLine(prev, p, std::max(1.5f, l.R * 0.08f * strength), alpha(core, strength));
        prev = p;
    }
    l.batch.addCircle(prev, l.R * 0.14f * strength + 1, alpha(core, strength));
}

void ferrowLightning(const Look& l) {
    const float fade = l.t < 0.8f ? 1 : 1 - (l.t - 0.8f) / 0.2f;
    const float flicker = 0.65f + 0.35f * std::fabs(std::sin(l.seconds * 55 + unit(l.seed, 0) * 6));
    // Five bolts fall one after another from near the fighter outwards, each re-striking as it
    // crackles, then the whole wall flickers and fades.
    constexpr int kBolts = 5;
    for (int i = 0; i < kBolts; ++i) {
        const float born = 0.08f * float(i);
        if (l.t < born) break;
        const uint32_t strike = uint32_t((l.t - born) * 12) + uint32_t(i) * 31;
        const float u = -0.75f + 1.6f * float(i) / float(kBolts - 1);
        bolt(l, u, strike, fade * flicker);
    }
    // The charged ground along the wall.
    const Color ground = tinted({0.6f, 0.7f, 1.0f, 0.5f}, l.tint);
    const float reach = std::min(1.0f, l.t / 0.35f);
    l.batch.addLine(at(l, -0.9f, -0.95f), at(l, -0.9f + 1.8f * reach, -0.95f), l.R * 0.1f,
                    alpha(ground, fade));
}

struct Picture {
    std::string_view name;
    void (*draw)(const Look&);
    float life; // seconds, when its object has no animator state to say
};

constexpr Picture kPictures[] = {
    {"hakkel_shockwave", shockWave, 0.5f},
    {"velkan_sword", velkanSword, 0.9f},
    {"ferrow_lightning", ferrowLightning, 0.9f},
};
constexpr auto kNames = pictureNamesOf(kPictures);

// 0..1 through the object's animator state; a picture shown without one loops over its life.
float progressOf(const Renderer& r, float life, float gameSeconds) {
    if (const auto* a = r.gameObject().GetComponent<Animator>(); a && a->state() && a->stateLength() > 0)
        return std::clamp(a->stateTime() / a->stateLength(), 0.0f, 1.0f);
    return std::fmod(std::max(0.0f, gameSeconds), life) / life;
}

} // namespace

const std::string_view* leapPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintLeap(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&](const Picture& p, PictureLook l) {
                              return Look{l, progressOf(renderer, p.life, gameSeconds)};
                          });
}

} // namespace game
