/*
 * Draws four effect pictures from primitive shapes, choosing one by the renderer's picture name.
 * paintBombs finds the table entry, turns the animator's state time into a 0..1 progress, and
 * passes both clock and progress to the drawing in a Look. One-shot motion such as growth and
 * fading follows progress, while flicker and sway follow game seconds, so they go on even when the
 * state stands still. The seed varies the details without any stored particles.
 */
#include "presentation/draw/bombs_painter.h"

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

// The fire keeps its own colours: the tint of the common look is not used.
struct Look : PictureLook {
    const Animator* clock; // the object's animator, or its parent's; may be null
    float progress;        // 0..1 through the clock's state (0 without one)
};

// A missing animator or state counts as not being in any state, so miniBomb then draws the
// unexploded bomb with its slower blink.
bool inState(const Look& l, const char* state) {
    return l.clock && l.clock->state() && l.clock->stateName() == state;
}

const Color kFire{1.0f, 0.55f, 0.15f, 1};
const Color kEmber{1.0f, 0.85f, 0.35f, 1};
const Color kSmoke{0.25f, 0.22f, 0.24f, 1};

// A ring of `n` licking flames round `c`.
void flames(const Look& l, Vec2 c, float r, int n, float strength) {
    for (int i = 0; i < n; ++i) {
        // Each flame starts from its own slot of 1/n turn and is shifted by a seeded amount. The
        // shift does not depend on time, so flames flicker in place instead of jumping round the
        // ring.
        const float a = 2 * kPi * (float(i) + unit(l.seed, uint32_t(i))) / float(n);
        // lick swings between 0.2 and 1, which puts the outer tip between 0.82r and 1.1r; the 1.7
        // phase step keeps neighbours from moving together.
        const float lick = 0.6f + 0.4f * std::sin(l.seconds * 30 + float(i) * 1.7f);
        const Vec2 from = c + dirOf(a) * r * 0.45f, to = c + dirOf(a) * r * (0.75f + 0.35f * lick);
        l.batch.addLine(from, to, std::max(1.5f, r * 0.18f), alpha(mixC(kFire, kEmber, lick), strength));
    }
}

void miniBomb(const Look& l) {
    const Vec2 c = l.px.center;
    if (inState(l, "Explosion")) {
        // The burst: a white flash that swells into a ring of fire and leaves smoke.
        const float t = l.progress;
        // The burst grows from 0.45R to the full R as the state runs. Smoke gains alpha with t
        // while the fire, ember and white circles lose theirs, so smoke alone is left of the
        // circles at the end.
        const float r = l.R * (0.45f + 0.55f * t);
        l.batch.addCircle(c, r, alpha(kSmoke, 0.35f * t));
        l.batch.addCircle(c, r * 0.85f, alpha(kFire, 0.75f * (1 - t)));
        l.batch.addCircle(c, r * 0.5f, alpha(kEmber, 1 - t));
        l.batch.addCircle(c, r * 0.25f, alpha(kWhite, 1 - t));
        flames(l, c, r, 9, 1 - 0.7f * t);
        return;
    }
    // The bomb: small beside its blast's reach, dark with a bright rim and a spitting fuse; it
    // blinks faster once it sits still.
    const float br = l.R * 0.26f;
    const bool waiting = inState(l, "Idle");
    // blink runs from 0 to 1 and drives both the rim's colour and the size of the spark on the
    // fuse, which keeps the two in step.
    const float blink = 0.5f + 0.5f * std::sin(l.seconds * (waiting ? 90.0f : 40.0f));
    l.batch.addRimmedCircle(c, br, std::max(1.0f, br * 0.15f), {0.16f, 0.14f, 0.2f, 1},
                            mixC({0.5f, 0.3f, 0.6f, 1}, kFire, blink));
    l.batch.addCircle(c + Vec2{-br * 0.35f, br * 0.35f}, br * 0.25f, alpha(kWhite, 0.45f));
    const Vec2 fuse = c + Vec2{l.facing * br * 0.6f, br * 0.9f};
    l.batch.addLine(c + Vec2{l.facing * br * 0.3f, br * 0.7f}, fuse, std::max(1.0f, br * 0.12f), kSmoke);
    l.batch.addCircle(fuse, br * (0.22f + 0.12f * blink), alpha(kEmber, 0.9f));
}

// With a clock the effect plays once per pass of the state; without one it loops every second. A
// clock that has no state or a zero length leaves progress at 0, so the rings then stay at zero
// size.
void naemorLight(const Look& l) {
    // A flat ring of light that runs out over the ground and a pillar that fades with it.
    const float t = l.clock ? l.progress : std::fmod(l.seconds, 1.0f);
    const Vec2 c = l.px.center;
    const Color light{0.75f, 1.0f, 0.8f, 1};
    const float fade = 1 - t;
    l.batch.addVerticalGradient(c - Vec2{l.px.half.x * 0.12f, l.px.half.y},
                                c + Vec2{l.px.half.x * 0.12f, l.px.half.y}, alpha(light, 0.6f * fade),
                                alpha(light, 0));
    for (int k = 0; k < 3; ++k) {
        // The rings start one after another, 0.12 apart, and the factor 1.2 makes up for the
        // delay. At t = 0.5 their scales are 0.6, 0.48 and 0.36; at t = 1 the last reaches 0.96,
        // by which time fade is 0.
        const float s = std::clamp(t * 1.2f - 0.12f * float(k), 0.0f, 1.0f);
        const float rx = l.px.half.x * s, ry = l.px.half.y * 0.22f * s;
        Vec2 prev = c + Vec2{rx, 0};
        for (int i = 1; i <= 24; ++i) {
            const float a = 2 * kPi * float(i) / 24;
            const Vec2 p = c + Vec2{std::cos(a) * rx, std::sin(a) * ry};
            l.batch.addLine(prev, p, std::max(1.5f, l.R * 0.06f),
                            alpha(mixC(light, kWhite, 0.3f * float(k)), fade));
            prev = p;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const float x = (unit(l.seed, uint32_t(i)) - 0.5f) * l.px.half.x * 1.4f;
        // Each mote wraps from the top of its climb back to the bottom. Its alpha carries the
        // factor 1 - rise, so it has faded out before the jump and the wrap does not show.
        const float rise = std::fmod(t * 1.5f + unit(l.seed, uint32_t(i), 1), 1.0f);
        l.batch.addCircle(c + Vec2{x, l.px.half.y * (rise - 0.2f)}, l.R * 0.04f,
                          alpha(kWhite, fade * (1 - rise)));
    }
}

void zanthAsura(const Look& l) {
    // A giant, faint figure of fire: head, shoulders, four arms raised, its eyes burning.
    const Vec2 c = l.px.center;
    // The figure moves on game seconds alone and ignores progress, so it neither grows nor fades
    // with the animator's state.
    const float breathe = 0.9f + 0.1f * std::sin(l.seconds * 6);
    const Color body{0.85f, 0.25f, 0.2f, 0.35f * breathe};
    const float w = l.px.half.x, h = l.px.half.y;
    l.batch.addCircle(c + Vec2{0, h * 0.1f}, w * 0.85f, alpha(kFire, 0.12f * breathe));
    l.batch.addTriangle(c + Vec2{-w * 0.55f, -h}, c + Vec2{w * 0.55f, -h}, c + Vec2{0, h * 0.45f}, body);
    l.batch.addCircle(c + Vec2{0, h * 0.55f}, w * 0.24f, body);
    for (int side : {-1, 1})
        for (int k = 0; k < 2; ++k) {
            // k = 0 is the upper pair of arms, from 0.3h to a hand near 0.85h; k = 1 runs from
            // 0.12h to about 0.4h. Adding k and side to the sway gives the four arms different
            // phases.
            const Vec2 shoulder = c + Vec2{float(side) * w * 0.22f, h * (0.3f - 0.18f * float(k))};
            const float sway = std::sin(l.seconds * 4 + float(k) + float(side)) * 0.08f;
            const Vec2 hand =
                c + Vec2{float(side) * w * (0.85f - 0.1f * float(k)), h * (0.85f - 0.45f * float(k) + sway)};
            l.batch.addLine(shoulder, hand, std::max(2.0f, w * 0.1f), body);
            l.batch.addCircle(hand, w * 0.07f, alpha(kEmber, 0.5f * breathe));
        }
    for (int side : {-1, 1})
        l.batch.addCircle(c + Vec2{float(side) * w * 0.08f, h * 0.58f}, w * 0.04f, alpha(kEmber, 0.9f));
}

void zanthBlast(const Look& l) {
    // Fire along the ground: a bright core line, columns of flame, smoke rising as it fades.
    const float t = l.clock ? l.progress : std::fmod(l.seconds, 1.0f);
    // The fire reaches full width at t = 0.2, holds full strength until 0.7, then fades in a
    // straight line: t = 0.85 gives 0.5.
    const float grow = std::min(1.0f, t * 5), fade = t < 0.7f ? 1.0f : 1 - (t - 0.7f) / 0.3f;
    const Vec2 c = l.px.center;
    const float w = l.px.half.x * grow, h = l.px.half.y;
    const float ground = c.y - h * 0.45f;
    l.batch.addVerticalGradient({c.x - w, ground}, {c.x + w, c.y + h * 0.6f}, alpha(kFire, 0.55f * fade),
                                alpha(kFire, 0));
    l.batch.addLine({c.x - w, ground}, {c.x + w, ground}, std::max(2.0f, h * 0.12f), alpha(kEmber, fade));
    constexpr int kColumns = 14;
    for (int i = 0; i < kColumns; ++i) {
        // Dividing by kColumns - 1 puts the first column at -w and the last at +w; it needs at
        // least two columns. As w includes grow, the columns spread out from the centre.
        const float x = c.x + (float(i) / float(kColumns - 1) - 0.5f) * 2 * w;
        const float lick =
            0.5f + 0.5f * std::sin(l.seconds * 25 + float(i) * 2.3f + unit(l.seed, uint32_t(i)) * 6);
        // fade scales the height as well as the alpha, so the columns sink back to the ground line
        // while they dim.
        const float top = ground + h * (0.5f + 0.9f * lick) * fade;
        l.batch.addLine({x, ground}, {x, top}, std::max(2.0f, w * 0.05f),
                        alpha(mixC(kFire, kEmber, lick), 0.8f * fade));
        l.batch.addCircle({x, top}, w * 0.025f + 1, alpha(kWhite, 0.6f * fade * lick));
        l.batch.addCircle({x, top + h * 0.3f * t}, w * 0.04f, alpha(kSmoke, 0.35f * t));
    }
}

using Picture = NamedPicture<Look>;

constexpr Picture kPictures[] = {
    {"mini_bomb", miniBomb},
    {"naemor_light", naemorLight},
    {"zanth_asura", zanthAsura},
    {"zanth_blast", zanthBlast},
};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* bombsPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintBombs(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    const Picture* picture = findPicture(kPictures, renderer.picture.name);
    // False tells the caller that the name is not in this table; a known name returns true even
    // when a zero R leaves nothing drawn.
    if (!picture) return false;
    const Animator* clock = animatorOf(renderer.gameObject());
    float progress = 0;
    // The length check keeps a zero-length state from dividing by zero. The clamp holds progress
    // at 1 once the state time passes its length.
    if (clock && clock->state() && clock->stateLength() > 0)
        progress = std::clamp(clock->stateTime() / clock->stateLength(), 0.0f, 1.0f);
    const Look l{pictureLookOf(batch, renderer, pixels, gameSeconds), clock, progress};
    if (l.R > 0) picture->draw(l); // drawn whatever its tint says
    return true;
}

} // namespace game
