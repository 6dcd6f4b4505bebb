// The enemies: one common figure drawn back to front in named steps, dark, cool bodies with one
// warning colour that flares through every wind-up; each kind's own drawing (its row in
// figure_enemy_kinds.cpp) adds headgear, weapons and the rest at their places in that order.
#include <algorithm>
#include <cmath>

#include "presentation/draw/clear_tells.h"
#include "presentation/draw/figure_enemy_kinds.h"
#include "presentation/draw/figure_palette.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr const Materials& kMat = palette::kEnemyMaterials;
constexpr Color kWhite = palette::kWhite;

float limbWidth(const EnemyFrame& f, const EnemyDrawing& d) {
    return f.look.build.limb * (d.ghostly ? 0.8f : 1);
}

// The brute's arms are bare, so they stand out from its vest.
Color armColor(const EnemyFrame& f, const EnemyDrawing& d) { return d.bareArms ? f.look.skin : f.look.body; }

void backArm(const EnemyFrame& f, const EnemyDrawing& d, Tip& tip) {
    const Skeleton& sk = f.sk;
    const Color arm = shade(armColor(f, d), 0.72f);
    drawLimb(f.pen, sk.armBack, limbWidth(f, d), arm, arm);
    if (d.backHand) d.backHand(f, tip);
    f.pen.blob(sk.armBack.end, f.look.build.hand,
               d.bareArms ? shade(f.look.trim, 0.8f) : shade(f.look.skin, 0.75f));
    if (sk.strike == StrikeLimb::ArmBack && !tip.set) tip = {sk.armBack.end, true};
}

void backLeg(const EnemyFrame& f) {
    const float w = f.look.build.limb;
    drawLimb(f.pen, f.sk.legBack, w, shade(f.look.trim, 0.75f), shade(f.look.trim, 0.75f));
    drawFoot(f.pen, f.sk.legBack, w, kMat.ink);
}

void plainTorso(const EnemyFrame& f) { drawEnemyTorso(f, f.look.trim); }

// Shoulder pads, spiked with bone.
void shoulderPads(const EnemyFrame& f, float pad) {
    Vec2 s = f.sk.neck - f.up * 0.05f;
    f.pen.stroke(s - f.fwd * 0.02f, s + f.up * (pad * 1.3f) - f.fwd * 0.05f, 0.03f, kMat.bone);
    f.pen.blob(s, pad, f.look.trim);
}

void frontLeg(const EnemyFrame& f, Tip& tip) {
    const float w = f.look.build.limb;
    drawLimb(f.pen, f.sk.legFront, w, f.look.trim, f.look.trim);
    drawFoot(f.pen, f.sk.legFront, w, kMat.ink);
    if (f.sk.strike == StrikeLimb::LegFront) tip = {f.sk.legFront.end, true};
}

void frontArm(const EnemyFrame& f, const EnemyDrawing& d, Tip& tip) {
    const Limb& arm = f.sk.armFront;
    const Color color = armColor(f, d);
    drawLimb(f.pen, arm, limbWidth(f, d), color, color);
    if (d.frontHand) d.frontHand(f, tip);
    const Color hand = d.bareArms ? f.look.trim : d.ghostly ? f.look.accent : f.look.skin;
    f.pen.blob(arm.end, f.look.build.hand, hand);
    if (!tip.set) tip = {arm.end, true};
}

// The wind-up's warning: a glint pulsing where the blow will come from.
void warning(const EnemyFrame& f, const Tip& tip) {
    if (f.warn <= 0) return;
    float pulse = 0.75f + 0.25f * std::sin(f.seconds * 30.0f);
    drawGlint(f.pen, tip.at, (0.04f + 0.08f * f.warn) * pulse,
              withAlpha(mix(f.look.accent, kWhite, 0.3f), 0.5f + 0.5f * f.warn));
}

void blowTrail(const EnemyFrame& f, const EnemyDrawing& d, const Tip& tip) {
    if (d.blowTrail) return d.blowTrail(f, tip);
    drawSwoosh(f.pen, f.sk, f.look.build, mix(f.look.accent, kWhite, 0.35f), d.thrust);
}

// A teleport's blink: a ring of the warning colour closing on the body as it goes, opening as it
// comes back, so a still frame shows where it is about to be.
void blink(const EnemyFrame& f) {
    const Vec2 c = f.sk.pivot + Vec2{0, 0.1f};
    const float k = f.sk.fade;
    f.pen.ring(c, 0.12f + 0.35f * (1 - k), 0.03f, withAlpha(f.look.accent, 0.3f + 0.6f * k));
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.047f + f.seconds * 3;
        const Vec2 d{std::cos(a), std::sin(a)};
        f.pen.line(c + d * (0.22f + 0.2f * k), c + d * (0.3f + 0.3f * k), 0.02f, withAlpha(kWhite, 0.7f * k));
    }
}

float flowOf(const Skeleton& sk) {
    return sk.motion == Motion::Run ? 0.8f : sk.motion == Motion::Dying ? 0.7f : 0.25f;
}

} // namespace

void drawEnemyTorso(const EnemyFrame& f, Color belt) {
    const Skeleton& sk = f.sk;
    const float half = f.look.build.torsoThick * 0.45f;
    f.pen.stroke(sk.hip, sk.neck, f.look.build.torsoThick, f.look.body);
    f.pen.line(sk.hip + f.up * 0.03f - f.fwd * half, sk.hip + f.up * 0.03f + f.fwd * half, 0.03f, belt);
}

void drawEnemy(const Pen& basePen, const Skeleton& sk, const EnemyLook& look, float seconds,
               bool clearTells) {
    const EnemyDrawing& d = look.drawing ? *look.drawing : *enemyLookFor("enemy_walker")->drawing;
    Pen pen = basePen;
    pen.alpha *= 1 - 0.9f * sk.fade; // blinking out of sight
    if (d.ghostly) {
        pen.rimmed = false;
        pen.alpha *= 0.78f;
    }
    const Vec2 upV = sk.neck - sk.hip;
    const Vec2 up = upV * (1 / std::max(1e-4f, upV.length())), fwd{up.y, -up.x};
    const float warn = sk.windup >= 0 ? sk.windup : 0;
    const float flare = warn > 0 ? std::min(1.0f, warn * 1.4f) : 0;
    const EnemyFrame f{pen, sk, look, headFrame(sk), up, fwd, warn, flare, flowOf(sk), seconds};
    Tip tip;

    if (d.behind) d.behind(f);
    backArm(f, d, tip);
    if (d.legs) backLeg(f);
    (d.torso ? d.torso : plainTorso)(f);
    if (d.shoulderPad > 0) shoulderPads(f, d.shoulderPad);
    if (d.legs) frontLeg(f, tip);
    if (d.head) d.head(f);
    frontArm(f, d, tip);
    warning(f, tip);
    blowTrail(f, d, tip);
    if (d.tell && sk.tell > 0) d.tell(f);
    if (clearTells) drawClearTell(basePen, sk, tip.at, std::max(warn, d.tellWarns ? sk.tell : 0.0f), seconds);
    if (sk.fade > 0) {
        // The blink stays bright while the body fades.
        const EnemyFrame clear{basePen, sk, look, f.head, up, fwd, warn, flare, f.flow, seconds};
        blink(clear);
    }
}

} // namespace game
