/*
 * Paints skill pictures out of circles, lines and triangles, one function per picture name.
 * paintBall finds the painter in the table and hands it the common look plus the object's
 * animator. Painters keep nothing between frames: movement is computed from the look's seconds,
 * variation from its seed, and the progress of a burst, fade or bow draw from values in the
 * current animation pose. Sizes follow the pixel box, with minimum widths that keep thin lines
 * visible when the picture is small.
 */
#include "presentation/draw/balls_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/animation.h"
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

// The animator may be null; key then returns its fallback and burstOf reports a ball in flight.
struct Look : PictureLook {
    const Animator* moves; // the object's animation (on the sprite's parent or the object itself)
};

// Reads a named value from the current animation state at its current time, so a painter follows
// the clip without a timer of its own.
float key(const Look& l, const char* name, float fallback) {
    if (!l.moves || !l.moves->state()) return fallback;
    return poseValue(*l.moves->state(), name, l.moves->stateTime(), fallback);
}

// How far through its burst the ball is, 0 while it flies.
float burstOf(const Look& l) {
    if (!l.moves || !l.moves->state() || !l.moves->IsInState("Explosion")) return 0;
    // The small addition keeps the result above 0 from the first moment of the explosion, when
    // blast may still be 0. Callers test t > 0 to choose the burst, and would otherwise draw the
    // flying ball for that frame.
    return std::clamp(key(l, "blast", 0), 0.0f, 1.0f) + 1e-3f;
}

// A burst: a hot core swelling and fading, a ring running out, sparks flung round.
void burst(const Look& l, float t, Color hot, Color edge, float reach) {
    const Vec2 c = l.px.center;
    const float R = l.R;
    l.batch.addCircle(c, R * reach * (0.5f + 0.8f * t), alpha(edge, 0.5f * (1 - t)));
    l.batch.addCircle(c, R * reach * (0.3f + 0.5f * t), alpha(hot, 0.9f * (1 - t)));
    l.batch.addCircle(c, R * reach * (0.15f + 0.2f * t), alpha(kWhite, l.tint.a * (1 - t)));
    // The extra width argument makes this one a ring. With reach 2.2 its radius grows from 1.32 R
    // to 3.52 R while it thins.
    l.batch.addCircle(c, R * reach * (0.6f + 1.0f * t), alpha(edge, 1 - t),
                      std::max(1.5f, R * 0.2f * (1 - t)));
    for (int i = 0; i < 8; ++i) {
        // The direction depends only on the seed and the spark's index, so a spark keeps its
        // course from frame to frame instead of jumping about.
        const Vec2 d = dirOf(unit(l.seed, uint32_t(i)) * 2 * kPi);
        const Vec2 a = c + d * (R * reach * (0.4f + 1.1f * t));
        l.batch.addLine(a, a + d * (R * 0.5f * (1 - t)), std::max(1.0f, R * 0.1f), alpha(hot, 1 - t));
    }
}

void lumora(const Look& l) {
    const Color light = tinted({0.85f, 0.95f, 1.0f, 1}, l.tint);
    if (const float t = burstOf(l); t > 0)
        return burst(l, t, light, tinted({0.5f, 0.75f, 1, 1}, l.tint), 2.2f);
    // It falls on a slant: its trail streams up and back.
    for (int i = 1; i <= 4; ++i) {
        // Trail beads shrink and fade with distance: the first has radius 0.5 R and alpha 0.28,
        // the fourth 0.2 R and 0.07. A fifth would already have alpha 0.
        const float s = float(i);
        l.batch.addCircle(l.px.center + Vec2{-l.facing * l.R * 0.45f * s, l.R * 0.8f * s},
                          l.R * (0.6f - 0.1f * s), alpha(light, 0.35f - 0.07f * s));
    }
    // Swings between 0.7 and 1; the seed shifts the phase so that balls with different seeds do
    // not twinkle in step.
    const float twinkle = 0.85f + 0.15f * std::sin(l.seconds * 30 + unit(l.seed, 0) * 6);
    l.batch.addCircle(l.px.center, l.R * twinkle, alpha(light, 0.4f));
    for (int k = 0; k < 4; ++k) {
        // Each line runs through the centre to both sides, so four of them, 45 degrees apart, make
        // eight rays.
        const Vec2 d = dirOf(float(k) * kPi / 4 + l.seconds * 3);
        l.batch.addLine(l.px.center - d * (l.R * 0.9f), l.px.center + d * (l.R * 0.9f),
                        std::max(1.0f, l.R * 0.12f), alpha(kWhite, 0.8f * l.tint.a));
    }
    l.batch.addCircle(l.px.center, l.R * 0.35f, alpha(kWhite, l.tint.a));
}

void bigbang(const Look& l) {
    const Color hot = tinted({1.0f, 0.45f, 0.15f, 1}, l.tint), gold = tinted({1.0f, 0.85f, 0.35f, 1}, l.tint);
    if (const float t = burstOf(l); t > 0) return burst(l, t, gold, hot, 3.0f);
    // A churning sphere: a dark red shell, bands of fire turning inside it, a white heart.
    l.batch.addCircle(l.px.center - Vec2{l.facing * l.R * 0.7f, 0}, l.R * 0.7f, alpha(hot, 0.25f));
    l.batch.addCircle(l.px.center, l.R, alpha(hot, 0.9f));
    for (int k = 0; k < 3; ++k) {
        // The bands turn at 6, 8 and 10 radians per second, so they keep crossing one another
        // rather than turning as one rigid star. Facing reverses them.
        const float turn = l.seconds * (6 + 2 * float(k)) * l.facing + float(k) * 2.1f;
        const Vec2 d = dirOf(turn);
        l.batch.addLine(l.px.center - d * (l.R * 0.75f), l.px.center + d * (l.R * 0.75f),
                        std::max(1.5f, l.R * 0.16f), alpha(gold, 0.8f));
    }
    l.batch.addCircle(l.px.center, l.R * 0.35f, alpha(kWhite, l.tint.a));
    l.batch.addCircle(l.px.center, l.R, alpha(gold, 0.9f), std::max(1.5f, l.R * 0.1f));
}

void ocXoay(const Look& l) {
    const Color leaf = tinted({0.45f, 1.0f, 0.6f, 1}, l.tint);
    if (const float t = burstOf(l); t > 0)
        return burst(l, t, leaf, tinted({0.2f, 0.7f, 0.5f, 1}, l.tint), 2.4f);
    // A vortex: three arms spiralling in, turning fast the way it flies.
    const float spin = -l.facing * l.seconds * 18;
    for (int arm = 0; arm < 3; ++arm)
        for (int i = 0; i < 6; ++i) {
            // Runs from 0 at the innermost bead to exactly 1 at the outermost, hence 5 and not 6.
            // Beads go from 0.2 R out to R while their radius falls from 0.28 R to 0.13 R.
            const float s = float(i) / 5.0f;
            // Arms start a third of a turn apart; the last term bends each one by up to 2.4
            // radians towards its outer end.
            const float a = spin + float(arm) * 2 * kPi / 3 + s * 2.4f;
            l.batch.addCircle(l.px.center + dirOf(a) * (l.R * (0.2f + 0.8f * s)), l.R * (0.28f - 0.15f * s),
                              alpha(mixC(kWhite, leaf, s), 0.9f - 0.5f * s));
        }
}

// The lowest bit of the seed picks the shape, odd for the bar and even for the ring, so neighbours
// alternate only if their seeds differ in parity.
void chainLink(const Look& l) {
    const Color iron = tinted({0.62f, 0.64f, 0.7f, 1}, l.tint);
    // Links alternate: one seen flat (a ring), the next edge-on (a bar), as a real chain lies.
    if (l.seed & 1u) {
        l.batch.addLine(l.px.center - Vec2{l.px.half.x * 0.8f, 0}, l.px.center + Vec2{l.px.half.x * 0.8f, 0},
                        std::max(2.0f, l.px.half.y * 0.5f), iron);
        l.batch.addLine(l.px.center - Vec2{l.px.half.x * 0.6f, l.px.half.y * 0.1f},
                        l.px.center + Vec2{l.px.half.x * 0.6f, -l.px.half.y * 0.1f},
                        std::max(1.0f, l.px.half.y * 0.15f), alpha(kWhite, 0.6f * l.tint.a));
        return;
    }
    l.batch.addCircle(l.px.center, l.R * 0.9f, iron, std::max(2.0f, l.R * 0.35f));
    // The remainder wraps to below 1, which carries the glint round the ring twice a second from a
    // starting point set by the seed.
    const float glint = std::fmod(l.seconds * 2 + unit(l.seed, 1), 1.0f);
    l.batch.addCircle(l.px.center + dirOf(glint * 2 * kPi) * (l.R * 0.9f), l.R * 0.18f,
                      alpha(kWhite, 0.8f * l.tint.a));
}

void pushCharka(const Look& l) {
    const Color air = tinted({0.7f, 0.85f, 1.0f, 0.85f}, l.tint);
    // Even at full blast 0.3 remains, so the arcs dim but do not vanish.
    const float fade = 1 - 0.7f * std::clamp(key(l, "blast", 0), 0.0f, 1.0f);
    // Rippling arcs of pushed air, the leading one brightest.
    for (int k = 0; k < 4; ++k) {
        // The four arcs run the same cycle a quarter apart. As run goes from 0 to 1, an arc moves
        // from 0.8 half-widths behind the centre to 0.2 ahead, and its alpha rises from nothing,
        // which hides the jump back.
        const float run = std::fmod(l.seconds * 4 + float(k) * 0.25f, 1.0f);
        const Vec2 c = l.px.center + Vec2{l.facing * l.px.half.x * (run - 0.8f), 0};
        // The middle direction of the arc: 0 for facing right, pi for left. Ten short lines span
        // 1.2 radians to either side of it.
        const float open = l.facing > 0 ? 0.0f : kPi;
        Vec2 prev = c + dirOf(open - 1.2f) * l.px.half.y;
        for (int i = 1; i <= 10; ++i) {
            const Vec2 p = c + dirOf(open - 1.2f + 2.4f * float(i) / 10.0f) * l.px.half.y;
            l.batch.addLine(prev, p, std::max(1.5f, l.R * 0.18f * run), alpha(air, fade * run));
            prev = p;
        }
    }
}

void wardeth(const Look& l) {
    // Without an animation both keys fall back to 0, giving a fully visible archer with the bow
    // undrawn.
    const float fade = 1 - std::clamp(key(l, "fade", 0), 0.0f, 1.0f),
                draw = std::clamp(key(l, "draw", 0), 0.0f, 1.0f);
    const Color ghost = alpha(tinted({0.6f, 0.8f, 1.0f, 0.8f}, l.tint), fade);
    const Vec2 c = l.px.center;
    // The whole figure is measured in half-heights, so it keeps its proportions whatever the box's
    // width, and f mirrors it.
    const float h = l.px.half.y, f = l.facing;
    // A ghostly archer: head, body, legs and the bow held out ahead, its string drawn back.
    l.batch.addCircle(c + Vec2{0, h * 0.72f}, h * 0.16f, ghost);
    l.batch.addLine(c + Vec2{0, h * 0.55f}, c + Vec2{0, -h * 0.2f}, std::max(2.0f, h * 0.12f), ghost);
    l.batch.addLine(c + Vec2{0, -h * 0.2f}, c + Vec2{f * h * 0.25f, -h * 0.95f}, std::max(2.0f, h * 0.1f),
                    ghost);
    l.batch.addLine(c + Vec2{0, -h * 0.2f}, c + Vec2{-f * h * 0.2f, -h * 0.95f}, std::max(2.0f, h * 0.1f),
                    ghost);
    const Vec2 grip = c + Vec2{f * h * 0.45f, h * 0.3f};
    l.batch.addLine(c + Vec2{0, h * 0.4f}, grip, std::max(1.5f, h * 0.08f), ghost);
    const Vec2 top = grip + Vec2{-f * h * 0.12f, h * 0.4f}, bottom = grip + Vec2{-f * h * 0.12f, -h * 0.4f};
    l.batch.addLine(top, grip, std::max(1.5f, h * 0.07f), ghost);
    l.batch.addLine(grip, bottom, std::max(1.5f, h * 0.07f), ghost);
    // At draw 0 the nock lies 0.12 h behind the grip, level with both bow tips, so the string is
    // straight. At draw 1 it is 0.42 h behind and the string forms a V.
    const Vec2 nock = grip + Vec2{-f * h * (0.12f + 0.3f * draw), 0};
    l.batch.addLine(top, nock, 1.0f, alpha(kWhite, 0.7f * fade));
    l.batch.addLine(nock, bottom, 1.0f, alpha(kWhite, 0.7f * fade));
    l.batch.addCircle(c, h * 0.9f, alpha(ghost, 0.12f * fade));
}

void arrow(const Look& l) {
    const Color shaft = tinted({0.8f, 0.9f, 1.0f, 1}, l.tint);
    // The shaft fills the box, while head and streak reach past it. With half sizes 20 by 4,
    // facing right, the shaft spans -20 to 20, the head ends at 24 and the streak at -36.
    const Vec2 tail = l.px.center - Vec2{l.facing * l.px.half.x, 0},
               tip = l.px.center + Vec2{l.facing * l.px.half.x, 0};
    l.batch.addLine(tail, tip, std::max(1.5f, l.px.half.y * 0.3f), shaft);
    l.batch.addTriangle(tip + Vec2{l.facing * l.px.half.y, 0}, tip + Vec2{0, l.px.half.y * 0.8f},
                        tip - Vec2{0, l.px.half.y * 0.8f}, alpha(kWhite, l.tint.a));
    l.batch.addLine(tail, tail - Vec2{l.facing * l.px.half.x * 0.8f, 0}, std::max(1.0f, l.px.half.y * 0.6f),
                    alpha(shaft, 0.25f));
}

using Picture = NamedPicture<Look>;

// Both the name list and the lookup in paintBall read this table, so a new picture needs its
// painter and one row here.
constexpr Picture kPictures[] = {
    {"skill_lumora_ball", lumora},   {"skill_bigbang_ball", bigbang},   {"skill_oc_xoay", ocXoay},
    {"skill_chain_link", chainLink}, {"skill_push_charka", pushCharka}, {"skill_wardeth", wardeth},
    {"skill_arrow", arrow},
};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* ballPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintBall(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&](const Picture&, PictureLook l) {
                              // Look is an aggregate: the common look fills its base part first,
                              // then the animator fills moves.
                              return Look{l, animatorOf(renderer.gameObject())};
                          });
}

} // namespace game
