/*
 * Draws four skill pictures from nothing but the renderer's box, its tint, its facing, a stable
 * seed and the seconds passed in, so no state is kept between frames. The table ties each picture
 * name to one draw function, and the painting entry point hands that table to the shared table
 * code, which supplies the filled-in look. Motion comes from wrapping the time with fmod or a
 * sine, and variety from hashing the seed with an index. Shapes are laid down back to front, so
 * the order of the calls within a function matters.
 */
#include "presentation/draw/directional_painter.h"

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

// Speed lines running back from the fighter and a wedge of light closing on its back.
void dashTrail(const Look& l) {
    const Color streak = tinted({1.0f, 0.92f, 0.55f, 0.85f}, l.tint);
    // This is the edge on the side the object faces. Streaks set out here and run against the
    // facing, so at run 0.5 a streak's head is at the box's centre and at half strength.
    const Vec2 back = l.px.center + Vec2{l.facing * l.px.half.x, 0};
    for (int i = 0; i < 7; ++i) {
        // The index picks the line, and salts 0, 1 and 2 give it unrelated numbers for height,
        // phase and length. Reusing a salt would tie two of them together.
        const float y = (unit(l.seed, uint32_t(i)) - 0.5f) * l.px.half.y * 1.6f;
        const float run = std::fmod(l.seconds * 4 + unit(l.seed, uint32_t(i), 1), 1.0f);
        const float len = l.px.half.x * (0.6f + 0.8f * unit(l.seed, uint32_t(i), 2));
        const Vec2 a = back + Vec2{-l.facing * l.px.half.x * 2 * run, y};
        l.batch.addLine(a, a - Vec2{l.facing * len, 0}, std::max(1.5f, l.R * 0.08f), alpha(streak, 1 - run));
    }
    for (int k = 0; k < 3; ++k) {
        // Each pass is narrower, shorter and brighter: k = 0 opens 0.9 half-heights at alpha 0.3
        // with its tip 1.6 half-widths back, k = 2 opens 0.4 at alpha 0.7 with its tip on the
        // centre.
        const float w = l.px.half.y * (0.9f - 0.25f * float(k));
        const Vec2 tip = back - Vec2{l.facing * l.px.half.x * (1.6f - 0.3f * float(k)), 0};
        l.batch.addLine(back + Vec2{0, w}, tip, std::max(1.5f, l.R * 0.12f),
                        alpha(streak, 0.3f + 0.2f * float(k)));
        l.batch.addLine(back - Vec2{0, w}, tip, std::max(1.5f, l.R * 0.12f),
                        alpha(streak, 0.3f + 0.2f * float(k)));
    }
}

// A blade of light from the fighter's side to the far end, shimmering, with a ripple at its tip.
void longSlash(const Look& l) {
    const Color edge = tinted({0.7f, 0.9f, 1.0f, 0.95f}, l.tint);
    const float x0 = l.px.center.x - l.facing * l.px.half.x;
    const float x1 = l.px.center.x + l.facing * l.px.half.x;
    const float shimmer = 0.8f + 0.2f * std::sin(l.seconds * 50 + unit(l.seed, 0) * 6);
    const float y = l.px.center.y;
    l.batch.addLine({x0, y}, {x1, y}, std::max(3.0f, l.px.half.y * 0.9f * shimmer), alpha(edge, 0.25f));
    l.batch.addLine({x0, y}, {x1, y}, std::max(2.0f, l.px.half.y * 0.35f), alpha(edge, 0.8f));
    // The white core goes on last, over the two wider blue lines. It takes only the tint's alpha,
    // so it stays white yet fades with the rest.
    l.batch.addLine({x0, y}, {x1, y}, std::max(1.0f, l.px.half.y * 0.12f), alpha(kWhite, l.tint.a));
    const float ripple = std::fmod(l.seconds * 6, 1.0f);
    // The ring grows from 0.4 to 1.4 half-heights six times a second and reaches zero alpha just
    // as it wraps, which hides the jump back.
    l.batch.addCircle({x1, y}, l.px.half.y * (0.4f + ripple), alpha(edge, 0.7f * (1 - ripple)),
                      std::max(1.5f, l.R * 0.1f));
    for (int i = 0; i < 4; ++i) {
        const float s = std::fmod(l.seconds * 3 + unit(l.seed, uint32_t(i)), 1.0f);
        const Vec2 spark{x0 + (x1 - x0) * s, y + (unit(l.seed, uint32_t(i), 3) - 0.5f) * l.px.half.y * 1.4f};
        l.batch.addCircle(spark, std::max(1.5f, l.R * 0.12f), alpha(kWhite, 0.8f * (1 - s)));
    }
}

// Time stands still: a double ring of pale light with ticks, the fighter at its centre.
void timeAura(const Look& l) {
    const Color still = tinted({0.75f, 0.7f, 1.0f, 0.8f}, l.tint);
    const float pulse = 0.92f + 0.08f * std::sin(l.seconds * 6);
    l.batch.addCircle(l.px.center, l.R * pulse, alpha(still, 0.15f));
    l.batch.addCircle(l.px.center, l.R * pulse, alpha(still, 0.9f), std::max(2.0f, l.R * 0.06f));
    l.batch.addCircle(l.px.center, l.R * 0.75f * pulse, alpha(still, 0.6f), std::max(1.5f, l.R * 0.03f));
    for (int i = 0; i < 12; ++i) {
        // Twelve ticks, 30 degrees apart. They use the plain radius, so they hold still while the
        // rings breathe between 0.84 and 1.0 of it.
        const Vec2 d = dirOf(float(i) * kPi / 6);
        l.batch.addLine(l.px.center + d * (l.R * 0.8f), l.px.center + d * (l.R * 0.95f),
                        std::max(1.5f, l.R * 0.04f), alpha(kWhite, 0.8f));
    }
    // The one hand that still moves points the way the dash will go.
    const Vec2 hand = dirOf(l.facing > 0 ? 0.0f : kPi);
    l.batch.addLine(l.px.center, l.px.center + hand * (l.R * 0.7f), std::max(2.0f, l.R * 0.07f),
                    alpha(kWhite, 0.9f));
}

// A forked bolt from the top of the box to its foot, redrawn a few times a second, and a glow.
void storm(const Look& l) {
    const Color bolt = tinted({0.75f, 0.85f, 1.0f, 1}, l.tint);
    // A whole number that changes 14 times a second; mixed into the seed below, it holds one
    // zigzag for a fourteenth of a second and then swaps it for another. The seconds must not be
    // negative, as the conversion is to unsigned.
    const uint32_t flash = uint32_t(l.seconds * 14);
    const float top = l.px.center.y + l.px.half.y, foot = l.px.center.y - l.px.half.y;
    Vec2 prev{l.px.center.x, top};
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const float s = float(i) / float(kSteps);
        // The sideways swing shrinks on the way down, from about 0.42 half-widths at the first
        // joint to 0.21 at the seventh.
        const float x =
            l.px.center.x + (unit(l.seed ^ flash, uint32_t(i)) - 0.5f) * l.px.half.x * 0.9f * (1 - s * 0.6f);
        // The last joint is pinned to the centre line so that the bolt meets the glow drawn at its
        // foot.
        const Vec2 p{i == kSteps ? l.px.center.x : x, top + (foot - top) * s};
        l.batch.addLine(prev, p, std::max(2.0f, l.px.half.x * 0.16f), alpha(bolt, 0.45f));
        l.batch.addLine(prev, p, std::max(1.0f, l.px.half.x * 0.06f), alpha(kWhite, l.tint.a));
        if (i == 3 || i == 5) {
            const Vec2 fork = p + Vec2{l.facing * l.px.half.x * 0.5f, (foot - top) * 0.15f};
            l.batch.addLine(p, fork, std::max(1.0f, l.px.half.x * 0.05f), alpha(bolt, 0.8f));
        }
        prev = p;
    }
    l.batch.addCircle({l.px.center.x, foot}, l.px.half.x * 0.7f, alpha(bolt, 0.35f));
    l.batch.addCircle({l.px.center.x, foot}, l.px.half.x * 0.3f, alpha(kWhite, 0.7f * l.tint.a));
}

using Picture = NamedPicture<Look>;

// The name list below is built from this table, so a new picture needs only a draw function and an
// entry here.
constexpr Picture kPictures[] = {{"dir_dash_trail", dashTrail},
                                 {"dir_long_slash", longSlash},
                                 {"dir_time_aura", timeAura},
                                 {"dir_storm", storm}};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* directionalPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintDirectional(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds);
}

} // namespace game
