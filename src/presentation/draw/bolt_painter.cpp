/*
 * Maps bolt picture names to drawing functions and gives those functions shared helpers for
 * placing, easing and fading. paintBolt hands the table to paintFromTable with a lambda that joins
 * the common look to the life fraction from lifeOf, which makes the Moment a drawing works from.
 * Nothing is kept here between frames.
 */
#include "presentation/draw/bolt_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/bolt_drawings.h"

namespace game {

using namespace engine;

namespace bolt {

// u and v count half-sizes of the box from its centre; facing multiplies u alone, so a positive u
// lies ahead on either side.
Vec2 at(const Moment& m, float u, float v) {
    return m.px.center + Vec2{m.facing * u * m.px.half.x, v * m.px.half.y};
}

Vec2 ahead(const Moment& m, float radians) { return {m.facing * std::cos(radians), std::sin(radians)}; }

// Smoothstep: flat at 0 before `from` and at 1 after `to`, which must differ or the division
// fails. ramp(0.25, 0, 1) gives 0.0625 * 2.5, about 0.16.
float ramp(float t, float from, float to) {
    const float k = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return k * k * (3 - 2 * k);
}

// Holds the tint's alpha until `from`, then eases to 0 at t = 1; `from` must stay below 1 because
// ramp divides by the gap.
float fadeOut(const Moment& m, float from) { return (1 - ramp(m.t, from, 1)) * m.tint.a; }

void flatRing(const Moment& m, Vec2 c, float rx, float ry, float width, Color color) {
    constexpr int kSteps = 20;
    Vec2 prev = c + Vec2{rx, 0};
    for (int i = 1; i <= kSteps; ++i) {
        const float a = 2 * 3.14159265f * float(i) / float(kSteps);
        const Vec2 p = c + Vec2{std::cos(a) * rx, std::sin(a) * ry};
        m.batch.addLine(prev, p, width, color);
        prev = p;
    }
}

void aheadArc(const Moment& m, Vec2 c, float r, float a0, float a1, float width, Color color, int steps) {
    Vec2 prev = c + ahead(m, a0) * r;
    for (int i = 1; i <= steps; ++i) {
        const Vec2 p = c + ahead(m, a0 + (a1 - a0) * float(i) / float(steps)) * r;
        m.batch.addLine(prev, p, width, color);
        prev = p;
    }
}

} // namespace bolt

namespace {

struct Picture {
    std::string_view name;
    void (*draw)(const bolt::Moment&);
};

// clang-format off
constexpr Picture kPictures[] = {
    {"bolt_water_geyser",  bolt::waterGeyser},
    {"bolt_falling_stars", bolt::fallingStars},
    {"bolt_shadow_hand",   bolt::shadowHand},
    {"bolt_stone_fist",    bolt::stoneFist},
    {"bolt_cog_saw",       bolt::cogSaw},
    {"bolt_frost_spike",   bolt::frostSpike},
    {"bolt_petal_gust",    bolt::petalGust},
    {"bolt_fan_gale",      bolt::fanGale},
    {"bolt_sand_spiral",   bolt::sandSpiral},
    {"bolt_vine_lash",     bolt::vineLash},
    {"bolt_flame_jet",     bolt::flameJet},
    {"bolt_shield_ram",    bolt::shieldRam},
    {"bolt_axe_cleave",    bolt::axeCleave},
    {"bolt_sword_rain",    bolt::swordRain},
};
// clang-format on
constexpr auto kNames = pictureNamesOf(kPictures);

constexpr float kLife = 0.5f; // seconds, for a copy without a clock (a gallery's still)

// 0..1 through the copy's life by its particle system; without one the picture loops.
float lifeOf(const Renderer& r, float gameSeconds) {
    // The 0.05 floor keeps a zero lifetime from dividing by zero, and the clamp holds an outlived
    // copy at 1.
    if (const auto* ps = r.gameObject().GetComponent<ParticleSystem>())
        return std::clamp(ps->age() / std::max(0.05f, ps->startLifetime), 0.0f, 1.0f);
    // fmod keeps the sign of its input, so negative time is raised to 0 first; 1.3 s gives 0.3 /
    // 0.5 = 0.6.
    return std::fmod(std::max(0.0f, gameSeconds), kLife) / kLife;
}

} // namespace

const std::string_view* boltPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintBolt(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&](const Picture&, PictureLook l) {
                              return bolt::Moment{l, lifeOf(renderer, gameSeconds)};
                          });
}

} // namespace game
