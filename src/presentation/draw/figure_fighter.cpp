// The fighters: a bold stick figure in the fighter's colours, drawn back to front in named steps,
// its accessory's drawings (figure_accessories.cpp) called at their places in that order.
#include <algorithm>
#include <cmath>

#include "presentation/draw/figure_accessories.h"
#include "presentation/draw/figure_palette.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kWhite = palette::kWhite;

float flowOf(const Skeleton& sk) {
    switch (sk.motion) {
    case Motion::Dash: return 1.0f;
    case Motion::Run: return 0.8f;
    case Motion::Dying: return 0.75f;
    case Motion::Attack: return 0.5f;
    case Motion::Hit: return 0.55f;
    case Motion::Stand: break;
    }
    return 0.3f; // a breeze
}

void fist(const FighterFrame& f, const AccessoryDrawing& a, Vec2 at, float radius, bool back) {
    (a.fist ? a.fist : drawPlainFist)(f.pen, at, f.look, radius, back);
}

// The head, what hangs behind it and what sits on it.
void drawHead(const FighterFrame& f, const AccessoryDrawing& a) {
    if (a.headBack) a.headBack(f);
    if (a.head) return a.head(f);
    drawPlainHead(f);
    if (a.onHead) a.onHead(f);
}

// The super state: the whole figure haloed in gold light twice over (a wide faint glow, a close
// bright one), a pool of light at its feet and sparks rising off it, so it reads at a glance.
void superHalo(const Pen& pen, const Skeleton& sk, const Build& b, float glow, float seconds) {
    const float pulse = 0.5f + 0.5f * std::sin(seconds * 9.0f);
    Pen halo = pen;
    halo.rimmed = false;
    halo.disc({sk.hip.x, 0.02f}, 0.3f + 0.03f * pulse, withAlpha(palette::kSuperGold, 0.18f * glow));
    for (int pass = 0; pass < 2; ++pass) {
        const float w = pass == 0 ? 0.2f + 0.04f * pulse : 0.1f + 0.025f * pulse;
        const float a = pass == 0 ? 0.2f + 0.08f * pulse : 0.45f + 0.2f * pulse;
        const Color gold = withAlpha(palette::kSuperGold, a * glow);
        drawLimb(halo, sk.armBack, b.limb + w, gold, gold);
        drawLimb(halo, sk.legBack, b.limb + w, gold, gold);
        drawLimb(halo, sk.legFront, b.limb + w, gold, gold);
        drawLimb(halo, sk.armFront, b.limb + w, gold, gold);
        halo.line(sk.hip, sk.neck, b.torsoThick + w, gold);
        halo.disc(sk.head, sk.headR + w * 0.6f, gold);
    }
    for (int i = 0; i < 6; ++i) {
        float k = std::fmod(seconds * 0.9f + float(i) / 6, 1.0f);
        Vec2 p{sk.hip.x + (float(i) - 2.5f) * 0.09f + 0.03f * std::sin(seconds * 5 + float(i)),
               0.1f + 0.9f * k};
        halo.disc(p, 0.026f * (1 - k) + 0.006f, withAlpha(palette::kSuperSpark, glow * (1 - k)));
    }
}

void dashMarks(const Pen& pen, const Skeleton& sk) {
    if (sk.motion != Motion::Dash) return;
    // Speed lines behind the body and a puff of dust kicked up off the back foot.
    const Color line = withAlpha(kWhite, 0.55f);
    for (int i = 0; i < 3; ++i) {
        float y = 0.32f + 0.2f * float(i);
        float x0 = sk.hip.x - 0.2f - 0.05f * float(i % 2);
        pen.line({x0, y}, {x0 - 0.28f + 0.06f * float(i), y}, 0.014f, line);
    }
    float t = std::min(1.0f, sk.stateTime / 0.3f);
    if (t >= 1) return;
    Vec2 foot = sk.legBack.end;
    for (int i = 0; i < 3; ++i) {
        float k = float(i);
        Vec2 c{foot.x - 0.06f - (0.12f + 0.05f * k) * t - 0.05f * k, 0.03f + 0.04f * k * t + 0.02f * k};
        pen.disc(c, 0.035f + 0.07f * t - 0.01f * k, withAlpha(palette::kDust, 0.55f * (1 - t)));
    }
}

// ---- the figure's layers, back to front ----

void backLimbs(const FighterFrame& f, const AccessoryDrawing& a, const Skeleton& sk, const Build& b) {
    const Color bodyDim = shade(f.look.body, 0.74f), legsBack = shade(f.look.legs, 0.74f);
    drawLimb(f.pen, sk.armBack, b.limb, bodyDim, bodyDim);
    fist(f, a, sk.armBack.end, b.hand, true);
    drawLimb(f.pen, sk.legBack, b.limb, legsBack, legsBack);
    drawFoot(f.pen, sk.legBack, b.limb, palette::kShoe);
}

void torso(const FighterFrame& f, const AccessoryDrawing& a, const Skeleton& sk, const Build& b) {
    f.pen.stroke(sk.hip, sk.neck, b.torsoThick, f.look.body);
    (a.waist ? a.waist : drawPlainSash)(f, sk.hip + f.up * 0.035f);
}

void frontLeg(const FighterFrame& f, const Skeleton& sk, const Build& b) {
    drawLimb(f.pen, sk.legFront, b.limb, f.look.legs, f.look.legs);
    drawFoot(f.pen, sk.legFront, b.limb, palette::kShoe);
}

void frontArm(const FighterFrame& f, const AccessoryDrawing& a, const Skeleton& sk, const Build& b) {
    drawSwoosh(f.pen, sk, b, sk.glow > 0 ? palette::kSuperSwoosh : kWhite);
    drawLimb(f.pen, sk.armFront, b.limb, f.look.body, f.look.body);
    if (a.held) a.held(f.pen, sk.armFront, f.look);
    fist(f, a, sk.armFront.end, b.hand, false);
}

} // namespace

void drawFighter(const Pen& pen, const Skeleton& sk, const FighterLook& look, float seconds) {
    const Build b = fighterBuild();
    const AccessoryDrawing& a = accessoryOf(look);
    const Vec2 up = sk.neck - sk.hip;
    const float upLen = std::max(1e-4f, up.length());
    const Vec2 torsoUp = up * (1 / upLen), torsoFwd{torsoUp.y, -torsoUp.x};
    const FighterFrame f{pen, look, headFrame(sk), sk.neck, torsoUp, torsoFwd, flowOf(sk), seconds};

    if (sk.glow > 0) superHalo(pen, sk, b, sk.glow, seconds);
    if (a.trailing) a.trailing(f);
    backLimbs(f, a, sk, b);
    torso(f, a, sk, b);
    frontLeg(f, sk, b);
    if (a.neck) a.neck(f);
    drawHead(f, a);
    if (a.backHand) a.backHand(f, sk.armBack.end + torsoFwd * 0.03f);
    frontArm(f, a, sk, b);
    dashMarks(pen, sk);
}

void drawFighterBust(const Pen& pen, const FighterLook& look, float seconds) {
    // A still, upright pose: shoulders, neck and head, the held thing resting on the shoulder.
    Skeleton sk;
    sk.headR = fighterBuild().headR;
    sk.hip = {0, 0.5f};
    sk.neck = {0, 0.69f};
    sk.head = {0.01f, 0.8f};
    const AccessoryDrawing& a = accessoryOf(look);
    const FighterFrame f{pen, look, headFrame(sk), sk.neck, {0, 1}, {1, 0}, 0.1f, seconds};
    // Only the top of what trails: a bust has no room for the whole length.
    if (a.bustTrailing) a.bustTrailing(f);
    if (a.held) {
        // Resting on the shoulder, drawn smaller so the whole of it stays on the badge.
        const Vec2 grip{0.11f, 0.6f};
        const float k = 0.55f;
        Pen small = pen;
        small.origin = pen.at(grip) - grip * (pen.unit * k);
        small.unit = pen.unit * k;
        small.rimWidth = pen.rimWidth / k;
        const Vec2 g = grip * (1 / k); // the grip in the smaller pen's units
        a.held(small, {g + Vec2{-0.12f, -0.1f}, g + Vec2{-0.06f, -0.1f}, g}, look);
    }
    pen.stroke({-0.1f, 0.58f}, {0.1f, 0.58f}, 0.17f, look.body);
    pen.stroke({0.0f, 0.6f}, sk.neck, 0.1f, look.body);
    if (a.neck) a.neck(f);
    drawHead(f, a);
    if (a.backHand) a.backHand(f, {-0.15f, 0.56f});
    if (a.bustExtra) a.bustExtra(f);
}

} // namespace game
