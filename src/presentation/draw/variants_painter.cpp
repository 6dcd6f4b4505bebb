/*
 * Draws two animated pictures out of plain circles and lines, each by its own function. A table
 * pairs the picture names with these functions; paintVariant draws through it and the list of
 * names is built from it. Nothing is kept between frames: every shape is worked out afresh from
 * the time, seed, tint and box handed in.
 */
#include "presentation/draw/variants_painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

using Look = PictureLook;

// Flames that rise round the body and speed lines streaming away behind it: the fighter burns
// with its borrowed speed.
void fastStreaks(const Look& l) {
    const Color hot = l.tint;
    const Color core = mixC(l.tint, kWhite, 0.55f);
    l.batch.addCircle(l.px.center, l.R * 0.62f, alpha(hot, 0.16f + 0.05f * std::sin(l.seconds * 9)));
    for (int i = 0; i < 9; ++i) {
        const float x = (unit(l.seed, uint32_t(i)) - 0.5f) * l.px.half.x * 0.9f;
        // Wraps from 1 back to 0, carrying a flame from 0.75 half-heights below the centre to 0.55
        // above it. Its opacity falls with 1 - rise, so it has vanished when it jumps back to the
        // bottom.
        const float rise =
            std::fmod(l.seconds * (1.6f + unit(l.seed, uint32_t(i), 1)) + unit(l.seed, uint32_t(i), 2), 1.0f);
        const Vec2 a = l.px.center + Vec2{x, l.px.half.y * (-0.75f + 1.3f * rise)};
        const float len = l.px.half.y * (0.18f + 0.12f * unit(l.seed, uint32_t(i), 3));
        l.batch.addLine(a, a + Vec2{0, len}, std::max(1.5f, l.R * 0.09f * (1 - rise)),
                        alpha(i % 3 == 0 ? core : hot, 0.85f * (1 - rise)));
    }
    for (int i = 0; i < 5; ++i) {
        const float y = (unit(l.seed, uint32_t(i), 7) - 0.5f) * l.px.half.y * 1.2f;
        const float run = std::fmod(l.seconds * 4 + unit(l.seed, uint32_t(i), 8), 1.0f);
        // The minus sign puts the line behind the facing side. As run goes from 0 to 1 its near
        // end moves from 0.25 to 0.85 half-widths out and its far end from 0.70 to 1.30, past the
        // box's edge.
        const Vec2 a = l.px.center + Vec2{-l.facing * l.px.half.x * (0.25f + 0.6f * run), y};
        l.batch.addLine(a, a - Vec2{l.facing * l.px.half.x * 0.45f, 0}, std::max(1.0f, l.R * 0.05f),
                        alpha(core, 0.7f * (1 - run)));
    }
}

// A shield ring with six bright facets and sparks thrown outwards; the fade (the tint's alpha)
// also widens it, so the flash reads as bursting away from the fighter.
void autoDefenceFlash(const Look& l) {
    // Clamped because the radius below depends on it as well as the opacity.
    const float fade = std::clamp(l.tint.a, 0.0f, 1.0f);
    const Color light = {l.tint.r, l.tint.g, l.tint.b, 1};
    // Fade 1 gives 0.55 R, 0.5 gives 0.75 R and 0 gives 0.95 R.
    const float r = l.R * (0.55f + 0.4f * (1 - fade));
    l.batch.addCircle(l.px.center, r * 1.05f, alpha(light, 0.22f * fade));
    l.batch.addCircle(l.px.center, r, alpha(mixC(light, kWhite, 0.5f), 0.95f * fade),
                      std::max(2.0f, l.R * 0.08f));
    for (int k = 0; k < 6; ++k) {
        // Steps of 60 degrees, so each line ends where the next begins and the six close into a
        // hexagon inside the ring, turning 1.5 radians a second.
        const float a0 = float(k) * kPi / 3 + l.seconds * 1.5f;
        const Vec2 p = l.px.center + dirOf(a0) * r, q = l.px.center + dirOf(a0 + kPi / 3) * r;
        l.batch.addLine(p, q, std::max(1.5f, l.R * 0.05f), alpha(kWhite, 0.8f * fade));
    }
    for (int i = 0; i < 10; ++i) {
        const Vec2 d = dirOf(unit(l.seed, uint32_t(i)) * 2 * kPi);
        // Sparks start together just outside the ring at 1.05 r and spread by differing amounts as
        // the fade drops.
        const float out = r * (1.05f + 0.5f * (1 - fade) * (0.6f + unit(l.seed, uint32_t(i), 1)));
        l.batch.addLine(l.px.center + d * out, l.px.center + d * (out + l.R * 0.14f),
                        std::max(1.0f, l.R * 0.04f), alpha(light, fade));
    }
}

using Picture = NamedPicture<Look>;

// A new picture needs only an entry here to be both listed and drawn.
constexpr Picture kPictures[] = {
    {"fast_state_streaks", fastStreaks},
    {"auto_defence_flash", autoDefenceFlash},
};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* variantPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintVariant(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds);
}

} // namespace game
