/*
 * Draws the glow at either end of a beam from layered discs and short lines. paintBeam passes the
 * box and the game time to the shared table painter, which works from the same table that feeds
 * the name list, so names and drawings stay in step. The drawings keep nothing between frames:
 * motion comes from the clock in the look and variety from its seed.
 */
#include "presentation/draw/beam_painter.h"

#include <algorithm>
#include <cmath>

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

// The same blue as the body's glow, so caps and body read as one beam.
constexpr Color kBeamBlue{0.55f, 0.8f, 1.0f, 1};

// At the hands: a ball of gathered light with sparks drawn into it.
void capStart(const Look& l) {
    const Color glow = tinted(kBeamBlue, l.tint);
    const float pulse = 0.85f + 0.15f * std::sin(l.seconds * 24 + unit(l.seed, 0) * 6);
    l.batch.addCircle(l.px.center, l.R * pulse, alpha(glow, 0.3f));
    l.batch.addCircle(l.px.center, l.R * 0.62f * pulse, alpha(glow, 0.8f));
    l.batch.addCircle(l.px.center, l.R * 0.34f, alpha(kWhite, l.tint.a));
    for (int i = 0; i < 6; ++i) {
        // A spark runs from 1.5 R out to 0.5 R in while its opacity climbs from 0 with run, so the
        // jump back to the start is not seen.
        const float run = std::fmod(l.seconds * 2.2f + unit(l.seed, uint32_t(i)), 1.0f);
        const Vec2 d = dirOf(unit(l.seed, uint32_t(i), 7) * 2 * kPi);
        const Vec2 a = l.px.center + d * (l.R * (1.5f - run));
        l.batch.addLine(a, a - d * (l.R * 0.3f), std::max(1.0f, l.R * 0.07f), alpha(glow, run));
    }
}

// On the tip: a flared head, brighter where it pushes forward, rays fanning ahead of it.
void capEnd(const Look& l) {
    const Color glow = tinted(kBeamBlue, l.tint);
    const float flare = 0.8f + 0.2f * std::sin(l.seconds * 36 + unit(l.seed, 1) * 6);
    const Vec2 ahead{l.facing, 0};
    l.batch.addCircle(l.px.center, l.R * flare, alpha(glow, 0.35f));
    l.batch.addCircle(l.px.center + ahead * (l.R * 0.15f), l.R * 0.6f, alpha(glow, 0.85f));
    l.batch.addCircle(l.px.center + ahead * (l.R * 0.2f), l.R * 0.32f, alpha(kWhite, l.tint.a));
    for (int i = 0; i < 5; ++i) {
        const float spread = (float(i) - 2) * 0.32f;
        // The whole-number step of seconds * 20 is part of the roll, so the ray lengths jump
        // twenty times a second instead of gliding.
        const float len = l.R * (0.7f + 0.5f * unit(l.seed, uint32_t(i), uint32_t(l.seconds * 20)));
        // Facing left, a ray 0.32 radians up becomes kPi - 0.32: just as high, on the other side.
        const Vec2 d = dirOf(l.facing > 0 ? spread : kPi - spread);
        const Vec2 a = l.px.center + d * (l.R * 0.5f);
        l.batch.addLine(a, a + d * len, std::max(1.0f, l.R * 0.08f), alpha(mixC(glow, kWhite, 0.4f), 0.7f));
    }
}

using Picture = NamedPicture<Look>;

constexpr Picture kPictures[] = {{"beam_cap_start", capStart}, {"beam_cap_end", capEnd}};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* beamPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintBeam(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds);
}

} // namespace game
