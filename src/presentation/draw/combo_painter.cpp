/*
 * Draws the combo's ground ring, kicking leg, rune seal and small blast from lines and circles.
 * paintCombo gives paintFromTable the name table and a lambda that extends the common look with a
 * progress and a bursting flag, and the chosen drawing works from that Look. Ring and seal show
 * progress as a shrinking arc, the leg uses it to fade, and the blast reads it while bursting.
 * Ripples, turning and flicker run on game seconds instead, and no state is kept between frames.
 */
#include "presentation/draw/combo_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"
#include "skills/ploff_center_object.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

struct Look : PictureLook {
    float progress; // 0 to 1 through the object's own life (its state, or its shown time)
    bool bursting;  // its object plays "Explosion"
};

// A PloffCenterObject on the object takes precedence over any animator, and its fraction is used
// as it comes. With neither that nor a running state of positive length the result is 0, which
// leaves the countdown arcs full.
float progressOf(const Renderer& r) {
    const GameObject& o = r.gameObject();
    if (const auto* shown = o.GetComponent<PloffCenterObject>()) return shown->shownFraction();
    const Animator* a = animatorOf(o);
    if (!a || !a->state() || a->stateLength() <= 0) return 0;
    return std::clamp(a->stateTime() / a->stateLength(), 0.0f, 1.0f);
}

// The angles are parameters of the ellipse, in radians, and the arc is cut into `steps` straight
// lines. Zero steps draws nothing, so callers with a shrinking arc keep the count at 3 or more.
void ellipseArc(ShapeBatch& b, Vec2 c, Vec2 radii, float a0, float a1, float width, Color color, int steps) {
    Vec2 prev = c + Vec2{std::cos(a0) * radii.x, std::sin(a0) * radii.y};
    for (int i = 1; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(steps);
        const Vec2 p = c + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
        b.addLine(prev, p, width, color);
        prev = p;
    }
}

void ring(const Look& l) {
    const Color dust = tinted({1.0f, 0.78f, 0.35f, 0.9f}, l.tint);
    // Ripples running outwards from the stamp, flattened to lie on the ground.
    for (int k = 0; k < 3; ++k) {
        // The three ripples are a third of a cycle apart: at 0.5 s their runs are 0.8, 0.13 and
        // 0.47. Alpha falls to 0 as run nears 1, which hides the jump back to the small radius.
        const float run = std::fmod(l.seconds * 1.6f + float(k) / 3.0f, 1.0f);
        ellipseArc(l.batch, l.px.center,
                   {l.px.half.x * (0.25f + 0.75f * run), l.px.half.y * (0.25f + 0.7f * run)}, 0, 2 * kPi,
                   std::max(1.5f, l.R * 0.14f * (1 - run)), alpha(dust, 0.8f * (1 - run)), 24);
    }
    // What is left of the combo's time: a bright arc that runs down round the ring.
    const float left = 1 - l.progress;
    // The arc starts at a quarter turn and its far end draws back towards that point. At progress
    // 0.75 a quarter of the ring is left, drawn in 7 steps; at progress 1 it is skipped.
    if (left > 0)
        ellipseArc(l.batch, l.px.center, {l.px.half.x * 0.9f, l.px.half.y * 0.85f}, kPi * 0.5f,
                   kPi * 0.5f + 2 * kPi * left, std::max(2.0f, l.R * 0.18f),
                   alpha(mixC(dust, kWhite, 0.5f), l.tint.a), std::max(3, int(28 * left)));
}

void leg(const Look& l) {
    const Color ghost = tinted({1.0f, 0.6f, 0.3f, 0.85f}, l.tint);
    // The leg stays at full strength through the first 60% of its life, then fades evenly:
    // progress 0.8 gives 0.5.
    const float fade = 1 - std::clamp((l.progress - 0.6f) / 0.4f, 0.0f, 1.0f);
    const float f = l.facing;
    // Every horizontal offset carries f, so the hip stays behind the centre and the toe ahead of
    // it when the picture is mirrored.
    const Vec2 hip = l.px.center + Vec2{-f * l.px.half.x * 0.8f, l.px.half.y * 0.35f};
    const Vec2 knee = l.px.center + Vec2{-f * l.px.half.x * 0.1f, l.px.half.y * 0.1f};
    const Vec2 heel = l.px.center + Vec2{f * l.px.half.x * 0.7f, -l.px.half.y * 0.05f};
    const Vec2 toe = heel + Vec2{f * l.px.half.x * 0.2f, l.px.half.y * 0.45f};
    const float thick = l.px.half.y * 0.6f;
    // Streaks behind the kick, then the leg itself with a hot outline.
    for (int i = 0; i < 4; ++i) {
        const float y = (unit(l.seed, uint32_t(i)) - 0.5f) * l.px.half.y * 1.2f;
        const Vec2 a = l.px.center + Vec2{-f * l.px.half.x * (0.9f + 0.2f * float(i)), y};
        l.batch.addLine(a, a - Vec2{f * l.px.half.x * 0.5f, 0}, std::max(1.0f, l.R * 0.08f),
                        alpha(ghost, 0.5f * fade));
    }
    // The same three bones are laid down from widest to narrowest: a faint halo, the coloured leg,
    // then a thin white core. The core takes the tint's alpha by hand because kWhite has not gone
    // through tinted.
    for (const auto& [w, c] :
         {std::pair{thick * 1.5f, alpha(ghost, 0.3f * fade)}, std::pair{thick, alpha(ghost, 0.9f * fade)},
          std::pair{thick * 0.35f, alpha(kWhite, 0.8f * fade * l.tint.a)}}) {
        l.batch.addLine(hip, knee, w, c);
        l.batch.addLine(knee, heel, w, c);
        l.batch.addLine(heel, toe, w * 0.8f, c);
    }
}

void seal(const Look& l) {
    const Color rune = tinted({0.85f, 0.35f, 1.0f, 0.9f}, l.tint);
    const float turn = l.seconds * 1.5f;
    const Vec2 radii{l.px.half.x * 0.95f, l.px.half.y * 0.95f};
    ellipseArc(l.batch, l.px.center, radii, 0, 2 * kPi, std::max(1.5f, l.R * 0.05f), alpha(rune, 0.5f), 32);
    // Six runes round the circle and a star inside it, turning slowly.
    for (int i = 0; i < 6; ++i) {
        const float a = turn + float(i) * kPi / 3;
        const Vec2 p = l.px.center + Vec2{std::cos(a) * radii.x * 0.8f, std::sin(a) * radii.y * 0.8f};
        l.batch.addCircle(p, l.R * 0.08f, alpha(mixC(rune, kWhite, 0.4f), 0.9f));
        // This adds 240 degrees, so rune i is joined to rune i + 4, counted round the six. The
        // chords link 0, 4, 2 and 1, 5, 3, two triangles that together make the star.
        const float b = a + 2 * kPi / 3 * 2;
        const Vec2 q = l.px.center + Vec2{std::cos(b) * radii.x * 0.8f, std::sin(b) * radii.y * 0.8f};
        l.batch.addLine(p, q, std::max(1.0f, l.R * 0.025f), alpha(rune, 0.45f));
    }
    // The rim counts down what is left of the barrage.
    const float left = 1 - l.progress;
    // The countdown uses the rim's own radii, so the bright arc lies over the faint full circle
    // and uncovers it as time runs out.
    if (left > 0)
        ellipseArc(l.batch, l.px.center, radii, kPi * 0.5f, kPi * 0.5f + 2 * kPi * left,
                   std::max(2.0f, l.R * 0.09f), alpha(mixC(rune, kWhite, 0.5f), l.tint.a),
                   std::max(3, int(32 * left)));
}

void blast(const Look& l) {
    const Color ember = tinted({1.0f, 0.45f, 0.9f, 1}, l.tint);
    if (l.bursting) {
        // A ring of sparks flung out and a flash that dies with the state.
        const float t = l.progress, r = l.R * (0.8f + 1.4f * t);
        // r grows from 0.8R to 2.2R, so the burst spreads well past the ember's size.
        l.batch.addCircle(l.px.center, r, alpha(mixC(ember, kWhite, 0.3f), 0.6f * (1 - t)));
        // Squaring 1 - t makes the white flash die sooner than the coloured disc: at t = 0.5 their
        // alphas are 0.2 and 0.3.
        l.batch.addCircle(l.px.center, r * 0.5f, alpha(kWhite, 0.8f * (1 - t) * (1 - t)));
        for (int i = 0; i < 8; ++i) {
            // One spark per eighth of a turn, each with a seeded shift that stays the same through
            // the burst, so the sparks fly straight outwards.
            const Vec2 d = dirOf(float(i) * kPi / 4 + unit(l.seed, uint32_t(i)) * 0.5f);
            l.batch.addLine(l.px.center + d * (r * 0.6f), l.px.center + d * r, std::max(2.0f, l.R * 0.2f),
                            alpha(ember, 1 - t));
        }
        return;
    }
    // flicker stays between 0.7 and 1 and scales just the outer glow; the seeded phase sets blasts
    // with different seeds out of step.
    const float flicker = 0.85f + 0.15f * std::sin(l.seconds * 45 + unit(l.seed, 0) * 6);
    // A tail of sparks behind the ember and the ember itself, white at its heart.
    for (int i = 1; i <= 3; ++i)
        l.batch.addCircle(l.px.center - Vec2{l.facing * l.R * 0.7f * float(i), 0},
                          l.R * (0.5f - 0.12f * float(i)), alpha(ember, 0.35f / float(i)));
    l.batch.addCircle(l.px.center, l.R * flicker, alpha(ember, 0.4f));
    l.batch.addCircle(l.px.center, l.R * 0.6f, ember);
    l.batch.addCircle(l.px.center, l.R * 0.28f, alpha(kWhite, l.tint.a));
}

using Picture = NamedPicture<Look>;

constexpr Picture kPictures[] = {
    {"ploff_ring", ring}, {"ploff_leg", leg}, {"brakka_seal", seal}, {"mini_blast", blast}};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* comboPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintCombo(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(
        kPictures, batch, renderer, pixels, gameSeconds, [&](const Picture&, PictureLook l) {
            const Animator* a = animatorOf(renderer.gameObject());
            // The pointer and state are tested before the name is read, so an object without a
            // running animator counts as not bursting and gets the flying ember.
            return Look{l, progressOf(renderer), a && a->state() && a->stateName() == "Explosion"};
        });
}

} // namespace game
