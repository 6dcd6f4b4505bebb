/*
 * Paints four skill effects out of circles, lines and triangles. The entry point finds the picture
 * in a table and hands its painter a look: the box in pixels, a tint, a seed and the object's
 * animator. Painters take their progress from the animation's pose keys, with fallbacks where
 * there is none, and keep nothing between frames. Scattered pieces get their places from the seed
 * and their index, so they hold the same course from one frame to the next.
 */
#include "presentation/draw/ice_painter.h"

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

// The common look with the animator added. The animator may be null, or have no current state;
// pose() then gives the caller's fallback, so a picture can be drawn without an animation.
struct Look : PictureLook {
    const Animator* animator;

    // A pose value of the object's animation (the picture sits on a child of the animated object).
    float pose(std::string_view key, float fallback) const {
        if (!animator || !animator->state()) return fallback;
        return poseValue(*animator->state(), key, animator->stateTime(), fallback);
    }
};

const Color kIce{0.62f, 0.88f, 1.0f, 1}, kDeepIce{0.25f, 0.55f, 0.9f, 1};

// One spike of ice from its foot, leaning by `lean` radians off the vertical.
void spike(const Look& l, Vec2 foot, float height, float width, float lean, Color body, Color edge) {
    const Vec2 up = dirOf(kPi * 0.5f - lean);
    // A quarter turn from up, so width is measured across the spike however it leans. It is a
    // half-width: the foot is twice as wide.
    const Vec2 side{up.y, -up.x};
    const Vec2 tip = foot + up * height;
    l.batch.addTriangle(foot - side * width, foot + side * width, tip, body);
    l.batch.addLine(foot + side * width * 0.3f, tip, std::max(1.0f, width * 0.25f), edge);
}

void iceBlade(const Look& l) {
    // Without an animation the blade stands fully risen, half glowing and unbroken.
    const float rise = std::clamp(l.pose("rise", 1), 0.0f, 1.0f);
    const float glow = std::clamp(l.pose("glow", 0.5f), 0.0f, 1.0f);
    const float crack = std::clamp(l.pose("crack", 0), 0.0f, 1.0f);
    // Both blade colours fade with 1 - crack, so the cluster has vanished when the crack reaches
    // 1. The frost on the ground follows glow alone.
    const Color body = tinted(alpha(mixC(kDeepIce, kIce, 0.5f + 0.5f * glow), 0.9f * (1 - crack)), l.tint);
    const Color edge = tinted(alpha(kWhite, 0.9f * (1 - crack)), l.tint);
    const Vec2 foot = l.px.center - Vec2{0, l.px.half.y};
    // A frost glow on the ground, then the cluster: one tall blade and smaller ones leaning out.
    l.batch.addCircle(foot, l.px.half.x * (0.4f + 0.3f * glow), tinted(alpha(kIce, 0.18f * glow), l.tint));
    // The foot stays put and only the height follows rise, so the blades seem to grow out of the
    // ground.
    const float h = l.px.half.y * 2 * rise;
    const float w = l.px.half.x * 0.4f;
    struct Blade {
        float dx, height, lean;
    } const blades[] = {{0, 1.0f, 0},
                        {-0.45f, 0.6f, 0.35f},
                        {0.45f, 0.55f, -0.3f},
                        {-0.2f, 0.4f, 0.6f},
                        {0.25f, 0.35f, -0.7f}};
    // Width shrinks more slowly than height, so short blades do not become needles: one of height
    // 0.35 keeps 0.74 of the full width.
    for (const Blade& b : blades)
        spike(l, foot + Vec2{b.dx * l.px.half.x, 0}, h * b.height, w * (0.6f + 0.4f * b.height), b.lean, body,
              edge);
    // Shattering: splinters fly outwards and fade.
    if (crack > 0)
        for (int i = 0; i < 8; ++i) {
            // Angles run from 0.15 to 0.85 of a half turn, about 27 to 153 degrees, so splinters
            // fly up and out and not into the ground.
            const float a = kPi * (0.15f + 0.7f * unit(l.seed, uint32_t(i)));
            // The extra argument draws a second number for the same splinter, so its starting
            // height does not depend on its angle.
            const Vec2 from = foot + Vec2{0, h * (0.2f + 0.6f * unit(l.seed, uint32_t(i), 1))};
            const Vec2 p = from + dirOf(a) * (l.R * 1.6f * crack);
            l.batch.addLine(p, p + dirOf(a) * l.R * 0.25f, std::max(1.5f, l.R * 0.1f),
                            tinted(alpha(kIce, 1 - crack), l.tint));
        }
}

void frostArc(const Look& l) {
    const float sweep = std::clamp(l.pose("sweep", 1), 0.0f, 1.0f);
    const float glow = std::clamp(l.pose("glow", 1), 0.0f, 1.0f);
    const Color frost = tinted(alpha(kIce, 0.9f * glow), l.tint);
    const Vec2 c = l.px.center;
    const float rx = l.px.half.x * 0.92f, ry = l.px.half.y * 0.7f;
    // The blade draws an ellipse of frost from behind the fighter over its head and round, both
    // ways at once: the leading tips are white-hot, the trail a fading blue.
    constexpr int kSteps = 24;
    // Both arms start at the top of the ellipse and cover sweep half turns each: at 0.5 they end
    // level with the centre, at 1 they meet at the bottom.
    const float start = kPi * 0.5f;
    for (int side : {1, -1}) {
        Vec2 prev = c + Vec2{std::cos(start) * rx, std::sin(start) * ry};
        for (int i = 1; i <= kSteps; ++i) {
            // The number of steps is fixed and sweep stretches them, so a short arc is as smooth
            // as a full one. The value at the tip equals sweep, so width and brightness build up
            // as the arc grows.
            const float s = float(i) / float(kSteps) * sweep;
            const float a = start + float(side) * l.facing * s * kPi;
            const Vec2 p = c + Vec2{std::cos(a) * rx, std::sin(a) * ry};
            const float w = std::max(2.0f, l.R * 0.22f * (0.4f + 0.6f * s));
            // A wide faint line goes under the narrow bright one to give the trail a soft edge.
            l.batch.addLine(prev, p, w * 2.2f, alpha(frost, 0.25f * s));
            l.batch.addLine(prev, p, w, alpha(mixC(frost, kWhite, s), s));
            prev = p;
        }
        l.batch.addCircle(prev, l.R * 0.18f, tinted(alpha(kWhite, glow), l.tint));
    }
    // Frost splinters kicked up along the ground.
    for (int i = 0; i < 10; ++i) {
        const float x = (unit(l.seed, uint32_t(i)) * 2 - 1) * rx * sweep;
        // Each splinter repeats twice a second from its own starting point. It fades to nothing as
        // it rises, which hides the jump back to the ground.
        const float run = std::fmod(l.seconds * 2 + unit(l.seed, uint32_t(i), 2), 1.0f);
        const Vec2 p = c + Vec2{x, -l.px.half.y * 0.6f + run * l.px.half.y * 0.5f};
        l.batch.addCircle(p, std::max(1.5f, l.R * 0.05f), alpha(frost, 1 - run));
    }
}

void spearStorm(const Look& l) {
    const float glow = std::clamp(l.pose("glow", 1), 0.0f, 1.0f);
    // Counted in whole turns, not radians; without the key the ring makes three turns a second.
    const float spin = l.pose("spin", l.seconds * 3);
    const Color gold = tinted(alpha({1.0f, 0.85f, 0.4f, 1}, glow), l.tint);
    const Color light = tinted(alpha(kWhite, glow), l.tint);
    const Vec2 c = l.px.center;
    const float rx = l.px.half.x * 0.9f, ry = l.px.half.y * 0.45f;
    // Spears of light circling the fighter on a tilted ring: the near ones larger and brighter,
    // each trailing a streak; a rune circle on the ground beneath.
    l.batch.addCircle(c - Vec2{0, l.px.half.y * 0.55f}, l.px.half.x * 0.55f, alpha(gold, 0.5f),
                      std::max(2.0f, l.R * 0.05f));
    constexpr int kSpears = 8;
    for (int i = 0; i < kSpears; ++i) {
        const float a = spin * 2 * kPi + float(i) * 2 * kPi / float(kSpears);
        const float depth = 0.5f + 0.5f * std::sin(a); // 1 in front
        const Vec2 p = c + Vec2{std::cos(a) * rx, std::sin(a) * ry * 0.6f};
        // The direction of travel along the ring, scaled by its width so that the streak depends
        // on R and not on the size of the ring. The lower limit of 1 prevents a division by zero
        // in an empty box.
        const Vec2 along = Vec2{-std::sin(a) * rx, std::cos(a) * ry * 0.6f} * (0.35f / std::max(rx, 1.0f));
        const float len = l.R * (0.5f + 0.4f * depth);
        const Vec2 tip = p + Vec2{0, len}, tail = p - Vec2{0, len * 0.6f};
        l.batch.addLine(p, p - along * l.R * 2.5f, std::max(1.5f, l.R * 0.12f * depth),
                        alpha(gold, 0.3f * depth));
        l.batch.addLine(tail, tip, std::max(1.5f, l.R * 0.09f * (0.6f + depth)),
                        alpha(gold, 0.5f + 0.5f * depth));
        l.batch.addTriangle(tip + Vec2{-l.R * 0.12f, 0}, tip + Vec2{l.R * 0.12f, 0},
                            tip + Vec2{0, l.R * 0.3f}, alpha(light, 0.5f + 0.5f * depth));
    }
}

void bigball(const Look& l) {
    const float blast = std::clamp(l.pose("blast", 0), 0.0f, 1.0f);
    const Color fire{1.0f, 0.55f, 0.15f, 1}, core{1.0f, 0.92f, 0.6f, 1};
    // Radians turned so far, signed by facing; the flames use its negative so that the ball rolls
    // the way it travels.
    const float roll = l.seconds * 14 * l.facing;
    // Zero means the ball is still in flight. Any value above it switches to the explosion, which
    // draws none of the ball's shapes.
    if (blast <= 0) {
        // A rolling ball of fire: a halo, the ball, swirling flames on it, a trail behind.
        l.batch.addCircle(l.px.center - Vec2{l.facing * l.R * 1.1f, 0}, l.R * 0.6f,
                          tinted(alpha(fire, 0.25f), l.tint));
        l.batch.addCircle(l.px.center, l.R * 1.2f, tinted(alpha(fire, 0.3f), l.tint));
        l.batch.addCircle(l.px.center, l.R, tinted(fire, l.tint));
        for (int i = 0; i < 3; ++i) {
            // A step of 2.1 radians is about a third of a turn, which spaces the three flames
            // evenly.
            const float a = -roll + float(i) * 2.1f;
            l.batch.addLine(l.px.center + dirOf(a) * l.R * 0.2f, l.px.center + dirOf(a + 0.9f) * l.R * 0.8f,
                            std::max(1.5f, l.R * 0.18f), tinted(alpha(core, 0.8f), l.tint));
        }
        l.batch.addCircle(l.px.center, l.R * 0.4f, tinted(core, l.tint));
        return;
    }
    // The blast: a white flash, a swelling fireball and a shock ring running out, all fading.
    const float fade = 1 - blast;
    // The square root makes the fireball burst open fast and then slow down: a quarter of the way
    // through it is already 2.4 R, and it ends at 3.6 R.
    const float r = l.R * (1.2f + 2.4f * std::sqrt(blast));
    l.batch.addCircle(l.px.center, r, tinted(alpha(fire, 0.55f * fade), l.tint));
    l.batch.addCircle(l.px.center, r * 0.65f, tinted(alpha(core, 0.8f * fade), l.tint));
    l.batch.addCircle(l.px.center, r * 1.35f, tinted(alpha(kWhite, 0.7f * fade), l.tint),
                      std::max(2.0f, l.R * 0.15f * fade));
    for (int i = 0; i < 10; ++i) {
        const float a = unit(l.seed, uint32_t(i)) * 2 * kPi;
        // Sparks start inside the fireball at 0.8 of its radius, cross its edge at blast 0.4 and
        // end at 1.3, shrinking as they go.
        const Vec2 p = l.px.center + dirOf(a) * r * (0.8f + 0.5f * blast);
        l.batch.addLine(p, p + dirOf(a) * l.R * 0.5f * fade, std::max(1.5f, l.R * 0.12f),
                        tinted(alpha(core, fade), l.tint));
    }
}

using Picture = NamedPicture<Look>;

// The one list of pictures: both the lookup when painting and the published names are built from
// it, so a new painter needs only a row here.
constexpr Picture kPictures[] = {
    {"ice_blade", iceBlade}, {"frost_arc", frostArc}, {"spear_storm", spearStorm}, {"bigball", bigball}};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* icePictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintIceSkill(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&](const Picture&, PictureLook l) {
                              // Looked up at paint time, so no animator pointer is held from one
                              // frame to the next.
                              return Look{l, animatorOf(renderer.gameObject())};
                          });
}

} // namespace game
