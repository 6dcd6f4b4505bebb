/*
 * Draws six looping pictures of things in flight, each as a handful of shapes added to a batch. A
 * picture name is looked up in one table, and the function in that row draws from the look handed
 * to it: box, facing, tint, seed and seconds. No function keeps state between frames, so motion
 * comes from the seconds alone and the seed shifts most pictures' phases so that copies need not
 * move in step.
 */
#include "presentation/draw/skill_object_painter.h"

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

void wave(const Look& l) {
    const Color wind = tinted({0.78f, 0.95f, 1.0f, 0.9f}, l.tint);
    const Vec2 c = l.px.center - Vec2{l.facing * l.px.half.x * 0.3f, 0};
    // Half a turn points the arc left; it then spans 1.1 radians either side of that direction.
    const float open = l.facing > 0 ? 0.0f : kPi;
    // The crescent of wind, bright at its leading edge, and streaks trailing behind it.
    for (int k = 0; k < 3; ++k)
        arc(l.batch, c, l.px.half.y * (0.95f - 0.12f * float(k)), open - 1.1f, open + 1.1f,
            std::max(1.5f, l.R * (0.22f - 0.06f * float(k))),
            alpha(mixC(wind, kWhite, 0.3f * float(k)), 1 - 0.25f * float(k)));
    for (int i = 0; i < 5; ++i) {
        const float y = (unit(l.seed, uint32_t(i)) - 0.5f) * l.px.half.y * 1.4f;
        // Runs from 0 to 1 three times a second. The streak slides back and fades as it goes: at
        // 0.5 it starts 0.7 half-widths behind the centre with strength 0.3. It is faintest just
        // before the wrap, which hides the jump back.
        const float run = std::fmod(l.seconds * 3 + unit(l.seed, uint32_t(i), 1), 1.0f);
        const Vec2 a = l.px.center + Vec2{-l.facing * l.px.half.x * (0.2f + run), y};
        l.batch.addLine(a, a - Vec2{l.facing * l.px.half.x * 0.6f, 0}, std::max(1.0f, l.R * 0.06f),
                        alpha(wind, 0.6f * (1 - run)));
    }
}

void orb(const Look& l) {
    const Color hot = tinted({1.0f, 0.7f, 0.25f, 1}, l.tint);
    // Swings between 0.7 and 1, so the halo never shrinks inside the 0.6 core.
    const float flicker = 0.85f + 0.15f * std::sin(l.seconds * 40 + unit(l.seed, 0) * 6);
    l.batch.addCircle(l.px.center - Vec2{l.facing * l.R * 0.9f, 0}, l.R * 0.45f, alpha(hot, 0.3f));
    l.batch.addCircle(l.px.center, l.R * flicker, alpha(hot, 0.35f));
    l.batch.addCircle(l.px.center, l.R * 0.6f, hot);
    // White skips the tinting, so it takes the tint's alpha directly to fade with the rest.
    l.batch.addCircle(l.px.center, l.R * 0.3f, alpha(kWhite, l.tint.a));
}

void whirl(const Look& l) {
    const Color air = tinted({0.72f, 0.88f, 0.8f, 0.85f}, l.tint);
    // Stacked rings, wide at the top and narrow at the foot, each turning at its own phase.
    constexpr int kRings = 7;
    for (int i = 0; i < kRings; ++i) {
        // Dividing by one less than the count puts the last ring at exactly 1; the count must stay
        // above one.
        const float s = float(i) / float(kRings - 1);
        const float y = l.px.center.y + (s - 0.5f) * l.px.half.y * 1.8f;
        const float rx = l.px.half.x * (0.25f + 0.7f * s);
        const float turn = l.seconds * 12 + float(i) * 0.9f;
        // The arc stops short of a full circle, since a closed ring would show no turning.
        arc(l.batch, {l.px.center.x, y}, rx, turn, turn + 1.6f * kPi, std::max(1.5f, l.R * 0.08f),
            alpha(mixC(air, kWhite, s * 0.4f), 0.5f + 0.5f * s), 12);
    }
}

void crescent(const Look& l) {
    const Color steel = tinted({0.85f, 0.9f, 1.0f, 1}, l.tint);
    const float spin = l.seconds * 16 * -l.facing;
    // A moon blade: a thick arc with a thin bright edge, turning as it flies.
    arc(l.batch, l.px.center, l.R * 0.8f, spin, spin + 2.2f, std::max(2.0f, l.R * 0.3f), alpha(steel, 0.85f));
    // Shares the body's angles and lies along its outer rim, so the two turn as one.
    arc(l.batch, l.px.center, l.R * 0.95f, spin, spin + 2.2f, std::max(1.0f, l.R * 0.08f),
        alpha(kWhite, l.tint.a));
}

void blade(const Look& l) {
    const Color steel = tinted({0.8f, 0.85f, 0.95f, 1}, l.tint);
    const Vec2 hilt = l.px.center - Vec2{l.facing * l.px.half.x * 0.9f, 0};
    const Vec2 tip = l.px.center + Vec2{l.facing * l.px.half.x * 0.95f, 0};
    l.batch.addTriangle(hilt + Vec2{0, -l.px.half.y * 0.45f}, hilt + Vec2{0, l.px.half.y * 0.45f}, tip,
                        steel);
    // A gleam runs along the edge.
    const float run = std::fmod(l.seconds * 2.5f + unit(l.seed, 0), 1.0f);
    // The gleam dims to nothing at the tip, so its restart at the hilt is not seen.
    const Vec2 g = hilt + (tip - hilt) * run;
    l.batch.addCircle(g, l.R * 0.3f, alpha(kWhite, 0.7f * l.tint.a * (1 - run)));
}

void beam(const Look& l) {
    const Color glow = tinted({0.55f, 0.8f, 1.0f, 1}, l.tint);
    // Stays within 0.6 to 1, keeping the glow at least 1.2 half-heights wide, just over the beam's
    // 1.1.
    const float pulse = 0.8f + 0.2f * std::sin(l.seconds * 30 + unit(l.seed, 0) * 6);
    // Facing is not used: the bar looks the same both ways.
    const Vec2 a = l.px.center - Vec2{l.px.half.x, 0}, b = l.px.center + Vec2{l.px.half.x, 0};
    // A wide soft glow, the beam itself and a white-hot core, breathing fast.
    l.batch.addLine(a, b, l.px.half.y * 2 * pulse, alpha(glow, 0.3f));
    l.batch.addLine(a, b, l.px.half.y * 1.1f, alpha(glow, 0.85f));
    l.batch.addLine(a, b, std::max(1.5f, l.px.half.y * 0.4f), alpha(kWhite, l.tint.a));
}

using Picture = NamedPicture<Look>;

// Both the name list and the painting read this table, so a new picture needs only its function
// and a row here.
constexpr Picture kPictures[] = {
    {"skill_wave", wave},         {"skill_orb", orb},     {"skill_whirl", whirl},
    {"skill_crescent", crescent}, {"skill_blade", blade}, {"skill_beam", beam},
};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* skillObjectPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintSkillObject(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds);
}

} // namespace game
