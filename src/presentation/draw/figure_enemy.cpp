// The enemies: one drawing per kind, told apart by outline first (build, headgear, weapon) and by
// colour second; dark, cool bodies with one warning colour that flares through every wind-up.
#include <algorithm>
#include <cmath>

#include "presentation/draw/figure_draw.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
const Color kInk{0.07f, 0.07f, 0.1f, 1};
const Color kSteel{0.78f, 0.82f, 0.88f, 1};
const Color kSteelDark{0.45f, 0.49f, 0.56f, 1};
const Color kWood{0.45f, 0.31f, 0.2f, 1};
const Color kGold{0.98f, 0.77f, 0.2f, 1};
const Color kBone{0.92f, 0.88f, 0.78f, 1};
const Color kWhite{1, 1, 1, 1};

float swingOf(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    return std::atan2(d.x, -d.y) / kDeg;
}
Vec2 perpForward(Vec2 d) {
    return {d.y, -d.x};
}
float angleOf(Vec2 d) {
    return std::atan2(d.y, d.x);
}

// Glowing eyes in the warning colour; `flare` (the wind-up) makes them burn brighter.
void eyes(const Pen& pen, const HeadFrame& h, Color accent, float flare, bool two = false) {
    const float r = h.r * (1 + 0.35f * flare);
    pen.disc(h.at(0.5f, 0.12f), r * 0.2f, accent);
    pen.disc(h.at(0.52f, 0.12f), r * 0.09f, mix(accent, kWhite, 0.7f));
    if (two) pen.disc(h.at(0.12f, 0.14f), r * 0.15f, shade(accent, 0.8f));
}

// A head with its top covered (helmet, cap, bandana): the cover's colour, then the face below it.
void coveredHead(const Pen& pen, const HeadFrame& h, Color cover, Color skin, float faceR = 0.7f) {
    pen.blob(h.center, h.r, cover);
    pen.disc(h.at(0.3f, -0.3f), h.r * faceR, skin);
}

struct Tip {
    Vec2 at;
    bool set = false;
};

void blade(const Pen& pen, Vec2 hand, float degrees, float length, float width, Tip* tip) {
    Vec2 d = limbDirection(degrees);
    Vec2 d2 = limbDirection(degrees + 16);
    Vec2 mid = hand + d * (length * 0.62f);
    Vec2 end = mid + d2 * (length * 0.38f);
    pen.stroke(hand + d * 0.04f, mid, width, kSteel);
    pen.stroke(mid, end, width * 0.8f, kSteel);
    Vec2 n = perpForward(d);
    pen.line(hand + d * 0.035f + n * 0.04f, hand + d * 0.035f - n * 0.04f, 0.022f, kGold);
    if (tip) *tip = {end, true};
}

} // namespace

void drawEnemy(const Pen& basePen, const Skeleton& sk, const EnemyLook& look, float seconds) {
    Pen pen = basePen;
    const Build& b = look.build;
    const EnemyKind kind = look.kind;
    if (kind == EnemyKind::Phantom) {
        pen.rimmed = false;
        pen.alpha *= 0.78f;
    }
    const Color body = look.body, trim = look.trim, skin = look.skin, acc = look.accent;
    const Vec2 upV = sk.neck - sk.hip;
    const Vec2 up = upV * (1 / std::max(1e-4f, upV.length())), fwd{up.y, -up.x};
    const float warn = sk.windup >= 0 ? sk.windup : 0;
    const float flare = warn > 0 ? std::min(1.0f, warn * 1.4f) : 0;
    const float flow = sk.motion == Motion::Run ? 0.8f : sk.motion == Motion::Dying ? 0.7f : 0.25f;
    const HeadFrame h = headFrame(sk);
    const float r = h.r;
    Tip tip;

    // ---- behind the body ----
    if (kind == EnemyKind::Boss) {
        drawAura(pen, sk.pivot + Vec2{0, 0.08f}, 0.46f, acc, 0.5f + 0.5f * std::max(sk.glow, flare), seconds);
        drawTail(pen, sk.neck - fwd * 0.06f, 0.55f, 3, 0.2f, 0.28f, shade(acc, 0.45f), flow * 0.7f,
                 seconds * 0.7f, 0);
    }
    if (kind == EnemyKind::Mystic && sk.glow > 0) drawAura(pen, sk.armFront.end, 0.3f, acc, sk.glow, seconds);
    if (kind == EnemyKind::Runner)
        drawTail(pen, h.at(-0.9f, 0.3f), 0.26f, 3, 0.04f, 0.03f, acc, flow, seconds, 0);
    if (kind == EnemyKind::Ambusher)
        drawTail(pen, sk.neck - fwd * 0.04f, 0.24f, 2, 0.05f, 0.04f, trim, flow, seconds, 0.5f);
    if (kind == EnemyKind::Veteran)
        drawTail(pen, h.at(-0.85f, 0.35f), 0.24f, 3, 0.035f, 0.028f, acc, flow, seconds, 1.2f);
    if (kind == EnemyKind::Lancer) {
        Vec2 plumeRoot = h.at(-0.12f, 1.75f);
        drawTail(pen, plumeRoot, 0.22f, 3, 0.05f, 0.035f, acc, std::max(0.5f, flow), seconds, 0.4f);
    }
    if (kind == EnemyKind::Phantom) {
        // No legs: a cold glow and a wisp trailing back and down from the hips, waving.
        drawAura(pen, sk.pivot, 0.34f, acc, 0.45f, seconds);
        Vec2 p = sk.hip + Vec2{0, 0.04f};
        for (int i = 1; i <= 5; ++i) {
            float k = float(i);
            p = p + Vec2{-0.07f, -0.07f + 0.012f * k} + Vec2{0, 0.02f * std::sin(seconds * 4.0f - k * 1.3f)};
            pen.disc(p, 0.13f - 0.022f * k, mix(body, trim, 0.12f * k));
        }
    }

    // ---- back arm and leg ----
    const float limbW = b.limb;
    // The brute's arms are bare, so they stand out from its vest.
    const Color armColor = kind == EnemyKind::Brute ? skin : body;
    drawLimb(pen, sk.armBack, limbW * (kind == EnemyKind::Phantom ? 0.8f : 1), shade(armColor, 0.72f),
             shade(armColor, 0.72f));
    if (kind == EnemyKind::Veteran)
        blade(pen, sk.armBack.end, swingOf(sk.armBack.joint, sk.armBack.end) + 45, 0.42f, 0.038f,
              sk.strike == StrikeLimb::ArmBack ? &tip : nullptr);
    if (kind == EnemyKind::Ambusher)
        blade(pen, sk.armBack.end, swingOf(sk.armBack.joint, sk.armBack.end) + 50, 0.2f, 0.032f, nullptr);
    pen.blob(sk.armBack.end, b.hand, kind == EnemyKind::Brute ? shade(trim, 0.8f) : shade(skin, 0.75f));
    if (sk.strike == StrikeLimb::ArmBack && !tip.set) tip = {sk.armBack.end, true};

    const bool legs = kind != EnemyKind::Phantom && kind != EnemyKind::Mystic;
    if (legs) {
        drawLimb(pen, sk.legBack, limbW, shade(trim, 0.75f), shade(trim, 0.75f));
        drawFoot(pen, sk.legBack, limbW, kInk);
    }

    // ---- torso ----
    switch (kind) {
    case EnemyKind::Robot: {
        Vec2 c = sk.hip + up * 0.14f;
        pen.block(c, {0.13f, 0.16f}, angleOf(fwd), body);
        pen.box(c + up * 0.05f + fwd * 0.03f, {0.045f, 0.03f}, angleOf(fwd), trim);
        float blink = 0.5f + 0.5f * std::sin(seconds * 6.0f);
        pen.disc(c + up * 0.05f + fwd * 0.03f, 0.018f, withAlpha(acc, 0.5f + 0.5f * blink));
        break;
    }
    case EnemyKind::Bouncer:
        // A barrel of a belly in a tight vest.
        pen.stroke(sk.hip + up * 0.1f, sk.neck, b.torsoThick * 0.8f, body);
        pen.blob(sk.hip + up * 0.1f + fwd * 0.05f, 0.19f, mix(body, skin, 0.2f));
        pen.disc(sk.hip + up * 0.14f + fwd * 0.1f, 0.06f, withAlpha(kWhite, 0.12f));
        pen.line(sk.hip - up * 0.04f - fwd * 0.1f, sk.hip - up * 0.04f + fwd * 0.16f, 0.035f, trim);
        break;
    case EnemyKind::Mystic: {
        // A robe to the ground instead of legs, its hem swinging with the stride.
        Vec2 hemF{sk.legFront.end.x + 0.03f, 0.04f}, hemB{sk.legBack.end.x - 0.03f, 0.04f};
        pen.stroke(sk.hip + up * 0.05f, hemF, 0.19f, shade(body, 0.92f));
        pen.stroke(sk.hip + up * 0.05f, hemB, 0.19f, shade(body, 0.8f));
        pen.line(hemB, hemF, 0.035f, acc);
        pen.stroke(sk.hip, sk.neck, b.torsoThick, body);
        pen.line(sk.hip + up * 0.03f - fwd * 0.06f, sk.hip + up * 0.03f + fwd * 0.06f, 0.03f, acc);
        break;
    }
    default:
        pen.stroke(sk.hip, sk.neck, b.torsoThick, body);
        pen.line(sk.hip + up * 0.03f - fwd * (b.torsoThick * 0.45f),
                 sk.hip + up * 0.03f + fwd * (b.torsoThick * 0.45f), 0.03f,
                 kind == EnemyKind::Veteran ? acc : trim);
        break;
    }
    if (kind == EnemyKind::Brute || kind == EnemyKind::Boss || kind == EnemyKind::Grunt) {
        // Shoulder pads, spiked on the heavies.
        float pad = kind == EnemyKind::Grunt ? 0.06f : 0.085f;
        Vec2 s = sk.neck - up * 0.05f;
        pen.stroke(s - fwd * 0.02f, s + up * (pad * 1.3f) - fwd * 0.05f, 0.03f, kBone);
        pen.blob(s, pad, trim);
    }

    // ---- front leg ----
    if (legs) {
        drawLimb(pen, sk.legFront, limbW, trim, trim);
        drawFoot(pen, sk.legFront, limbW, kInk);
        if (sk.strike == StrikeLimb::LegFront) tip = {sk.legFront.end, true};
    }

    // ---- head ----
    switch (kind) {
    case EnemyKind::Walker:
        pen.blob(h.center, r, skin);
        pen.block(h.at(0.0f, 0.62f), {r * 0.98f, r * 0.34f}, h.angle(), trim);
        pen.line(h.at(0.4f, 0.36f), h.at(1.35f, 0.34f), r * 0.16f, trim);
        eyes(pen, h, acc, flare);
        break;
    case EnemyKind::Grunt:
        pen.stroke(h.at(-0.5f, 0.8f), h.at(-0.8f, 1.35f), r * 0.22f, kBone);
        pen.stroke(h.at(0.0f, 0.95f), h.at(-0.1f, 1.55f), r * 0.22f, kBone);
        pen.stroke(h.at(0.45f, 0.8f), h.at(0.6f, 1.35f), r * 0.22f, kBone);
        coveredHead(pen, h, trim, skin);
        eyes(pen, h, acc, flare);
        break;
    case EnemyKind::Runner:
        pen.stroke(h.at(0.3f, 0.85f), h.at(-0.15f, 1.5f), r * 0.26f, acc);
        pen.stroke(h.at(-0.2f, 0.92f), h.at(-0.8f, 1.42f), r * 0.26f, acc);
        pen.stroke(h.at(-0.62f, 0.72f), h.at(-1.25f, 1.05f), r * 0.26f, acc);
        pen.blob(h.center, r, skin);
        pen.line(h.at(-0.95f, 0.3f), h.at(0.95f, 0.38f), r * 0.22f, trim);
        eyes(pen, h, acc, flare);
        break;
    case EnemyKind::Brute: {
        // A horned helmet: two great horns sweeping out and up past the shoulders.
        const Color horn = kBone;
        coveredHead(pen, h, kSteelDark, skin, 0.62f);
        eyes(pen, h, acc, flare);
        pen.stroke(h.at(-0.55f, 0.5f), h.at(-1.5f, 0.85f), r * 0.5f, shade(horn, 0.85f));
        pen.stroke(h.at(-1.5f, 0.85f), h.at(-1.7f, 1.7f), r * 0.3f, shade(horn, 0.85f));
        pen.stroke(h.at(0.5f, 0.5f), h.at(1.5f, 0.85f), r * 0.5f, horn);
        pen.stroke(h.at(1.5f, 0.85f), h.at(1.75f, 1.7f), r * 0.3f, horn);
        pen.line(h.at(-0.9f, 0.28f), h.at(0.95f, 0.28f), r * 0.2f, kSteel);
        break;
    }
    case EnemyKind::Lancer:
        pen.blob(h.center, r, skin);
        eyes(pen, h, acc, flare);
        pen.stroke(h.at(0.0f, 0.55f), h.at(-0.06f, 1.35f), r * 0.75f, kSteel);
        pen.stroke(h.at(-0.06f, 1.3f), h.at(-0.12f, 1.75f), r * 0.3f, kSteel);
        pen.stroke(h.at(-1.1f, 0.45f), h.at(1.1f, 0.45f), r * 0.2f, kSteelDark);
        break;
    case EnemyKind::Bouncer:
        pen.blob(h.center, r, skin);
        pen.block(h.at(-0.05f, 0.82f), {r * 0.85f, r * 0.26f}, h.angle(), kInk);
        pen.block(h.at(0.48f, 0.12f), {r * 0.55f, r * 0.18f}, h.angle(), kInk);
        pen.disc(h.at(0.62f, 0.16f), r * 0.08f, mix(acc, kWhite, 0.3f + 0.5f * flare));
        break;
    case EnemyKind::Ambusher:
        pen.stroke(h.at(-0.7f, 0.55f), h.at(-1.5f, -0.3f), r * 0.4f, body);
        pen.blob(h.at(-0.15f, 0.08f), r * 1.22f, body);
        pen.disc(h.at(0.25f, -0.05f), r * 0.8f, {0.05f, 0.07f, 0.06f, 1});
        pen.disc(h.at(0.62f, 0.1f), r * (0.12f + 0.05f * flare), acc);
        pen.disc(h.at(0.32f, 0.12f), r * (0.1f + 0.04f * flare), shade(acc, 0.85f));
        break;
    case EnemyKind::Mystic: {
        // A wide brim and a tall cone that bends over at its tip.
        pen.blob(h.center, r, skin);
        eyes(pen, h, acc, flare);
        const Color hat = mix(trim, body, 0.3f);
        pen.stroke(h.at(0.05f, 0.6f), h.at(-0.1f, 1.3f), r * 0.95f, hat);
        pen.stroke(h.at(-0.1f, 1.3f), h.at(-0.4f, 1.85f), r * 0.55f, hat);
        pen.stroke(h.at(-0.4f, 1.85f), h.at(-0.95f, 2.05f), r * 0.28f, hat);
        pen.stroke(h.at(-1.45f, 0.5f), h.at(1.45f, 0.56f), r * 0.2f, hat);
        pen.line(h.at(-0.42f, 0.78f), h.at(0.5f, 0.8f), r * 0.2f, acc);
        break;
    }
    case EnemyKind::Phantom:
        pen.disc(h.center, r * 1.05f, skin);
        pen.disc(h.at(0.45f, 0.12f), r * 0.26f, kInk);
        pen.disc(h.at(0.05f, 0.14f), r * 0.2f, kInk);
        pen.disc(h.at(0.47f, 0.12f), r * (0.11f + 0.06f * flare), acc);
        pen.disc(h.at(0.07f, 0.14f), r * (0.08f + 0.05f * flare), acc);
        break;
    case EnemyKind::Robot: {
        float blink = std::fmod(seconds, 1.2f) < 0.6f ? 1.0f : 0.35f;
        pen.line(h.at(-0.2f, 0.8f), h.at(-0.3f, 1.6f), r * 0.1f, kInk);
        pen.disc(h.at(-0.3f, 1.62f), r * 0.16f, withAlpha(acc, blink));
        pen.block(h.center, {r * 0.95f, r * 0.85f}, h.angle(), skin);
        pen.box(h.at(0.45f, 0.1f), {r * 0.42f, r * 0.17f}, h.angle(), mix(acc, kWhite, 0.25f * flare));
        pen.line(h.at(-0.6f, -0.45f), h.at(0.6f, -0.45f), r * 0.08f, trim);
        break;
    }
    case EnemyKind::Veteran:
        pen.blob(h.at(-0.55f, 0.82f), r * 0.32f, kInk);
        pen.blob(h.center, r, skin);
        pen.line(h.at(-0.95f, 0.35f), h.at(0.95f, 0.42f), r * 0.2f, acc);
        eyes(pen, h, acc, flare);
        pen.line(h.at(0.2f, -0.15f), h.at(0.55f, 0.45f), r * 0.07f, {0.5f, 0.2f, 0.2f, 1});
        break;
    case EnemyKind::Boss:
        pen.blob(h.center, r, skin);
        pen.blob(h.at(0.18f, -0.02f), r * 0.86f, kBone);
        pen.line(h.at(0.3f, 0.2f), h.at(0.8f, 0.14f), r * (0.16f + 0.08f * flare), acc);
        pen.line(h.at(0.45f, -0.4f), h.at(0.85f, -0.42f), r * 0.08f, kInk);
        pen.block(h.at(-0.45f, 1.02f), {r * 0.18f, r * 0.18f}, h.angle() + 45 * kDeg, kGold);
        pen.block(h.at(0.05f, 1.14f), {r * 0.2f, r * 0.2f}, h.angle() + 45 * kDeg, kGold);
        pen.block(h.at(0.52f, 1.02f), {r * 0.18f, r * 0.18f}, h.angle() + 45 * kDeg, kGold);
        pen.block(h.at(0.02f, 0.8f), {r * 0.75f, r * 0.2f}, h.angle(), kGold);
        pen.disc(h.at(0.05f, 0.8f), r * 0.12f, acc);
        break;
    }

    // ---- front arm and weapon ----
    const Limb& arm = sk.armFront;
    const float fore = swingOf(arm.joint, arm.end);
    drawLimb(pen, arm, limbW * (kind == EnemyKind::Phantom ? 0.8f : 1), armColor, armColor);
    switch (kind) {
    case EnemyKind::Lancer: {
        // The spear stays near level whatever the arm does: the thrust comes from the arm and the lunge.
        float a = std::clamp(84 + (fore - 90) * 0.12f, 70.0f, 100.0f);
        Vec2 d = limbDirection(a);
        Vec2 n = perpForward(d);
        pen.stroke(arm.end - d * 0.42f, arm.end + d * 0.72f, 0.03f, kWood);
        pen.block(arm.end + d * 0.8f, {0.085f, 0.036f}, angleOf(d), kSteel);
        pen.line(arm.end + d * 0.66f + n * 0.03f, arm.end + d * 0.66f - n * 0.03f, 0.03f, acc);
        tip = {arm.end + d * 0.88f, true};
        break;
    }
    case EnemyKind::Mystic: {
        Vec2 d = limbDirection(fore + 75);
        pen.stroke(arm.end - d * 0.45f, arm.end + d * 0.36f, 0.03f, kWood);
        Vec2 orb = arm.end + d * 0.44f;
        float g = std::max(sk.glow, flare);
        pen.disc(orb, 0.09f + 0.06f * g, withAlpha(acc, 0.25f + 0.3f * g));
        pen.blob(orb, 0.055f, acc);
        pen.disc(orb + Vec2{0.015f, 0.015f}, 0.02f, kWhite);
        tip = {orb, true};
        break;
    }
    case EnemyKind::Robot: {
        Vec2 d = arm.end - arm.joint;
        d = d * (1 / std::max(1e-4f, d.length()));
        Vec2 muzzle = arm.end + d * 0.1f;
        pen.block((arm.joint + arm.end) * 0.5f + d * 0.04f, {0.11f, 0.048f}, angleOf(d), kSteelDark);
        pen.blob(muzzle, 0.04f, kInk);
        pen.ring(muzzle, 0.04f, 0.012f, acc);
        if (warn > 0) pen.disc(muzzle + d * 0.02f, 0.02f + 0.07f * warn, withAlpha(acc, 0.35f + 0.5f * warn));
        tip = {muzzle + d * 0.02f, true};
        break;
    }
    case EnemyKind::Veteran:
        blade(pen, arm.end, fore + 45, 0.42f, 0.038f, sk.strike == StrikeLimb::ArmFront ? &tip : nullptr);
        break;
    case EnemyKind::Ambusher:
        blade(pen, arm.end, fore + 50, 0.22f, 0.034f, sk.strike == StrikeLimb::ArmFront ? &tip : nullptr);
        break;
    case EnemyKind::Boss: {
        Vec2 d = limbDirection(fore + 40), n = perpForward(d);
        pen.block(arm.end + d * 0.42f, {0.34f, 0.045f}, angleOf(d), kSteel);
        pen.line(arm.end + d * 0.12f + n * 0.022f, arm.end + d * 0.72f + n * 0.022f, 0.012f,
                 mix(acc, kWhite, 0.4f));
        pen.stroke(arm.end + d * 0.07f + n * 0.08f, arm.end + d * 0.07f - n * 0.08f, 0.035f, kGold);
        pen.blob(arm.end - d * 0.06f, 0.03f, kGold);
        tip = {arm.end + d * 0.76f, true};
        break;
    }
    default:
        break;
    }
    Color handColor = kind == EnemyKind::Brute ? trim : kind == EnemyKind::Phantom ? acc : skin;
    pen.blob(arm.end, b.hand, handColor);
    if (!tip.set) tip = {arm.end, true};

    // ---- the wind-up's warning and the blow's trail ----
    if (warn > 0) {
        float pulse = 0.75f + 0.25f * std::sin(seconds * 30.0f);
        drawGlint(pen, tip.at, (0.04f + 0.08f * warn) * pulse,
                  withAlpha(mix(acc, kWhite, 0.3f), 0.5f + 0.5f * warn));
    }
    if (kind == EnemyKind::Robot) {
        // The shot leaves the cannon in a flash.
        if (sk.sinceStrike >= 0 && sk.sinceStrike < 0.14f) {
            float k = sk.sinceStrike / 0.14f;
            pen.disc(tip.at, 0.05f + 0.12f * k, withAlpha(mix(acc, kWhite, 0.5f), 1 - k));
            pen.ring(tip.at, 0.08f + 0.2f * k, 0.02f, withAlpha(acc, 1 - k));
        }
    } else {
        drawSwoosh(pen, sk, b, mix(acc, kWhite, 0.35f), kind == EnemyKind::Lancer);
    }
}

} // namespace game
