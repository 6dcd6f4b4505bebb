// The enemy kinds, told apart by outline first (build, headgear, weapon) and by colour second:
// each kind's short drawings, then the table of rows (picture, colours, build, drawing).
#include "presentation/draw/figure_enemy_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "presentation/draw/figure_palette.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr const Materials& kMat = palette::kEnemyMaterials;
constexpr Color kWhite = palette::kWhite;

float swingOf(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    return std::atan2(d.x, -d.y) / kDeg;
}
Vec2 perpForward(Vec2 d) { return {d.y, -d.x}; }
float angleOf(Vec2 d) { return std::atan2(d.y, d.x); }

// ---- pieces several kinds share ----

// Glowing eyes in the warning colour; `flare` (the wind-up) makes them burn brighter.
void eyes(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const Color accent = f.look.accent;
    const float r = h.r * (1 + 0.35f * f.flare);
    f.pen.disc(h.at(0.5f, 0.12f), r * 0.2f, accent);
    f.pen.disc(h.at(0.52f, 0.12f), r * 0.09f, mix(accent, kWhite, 0.7f));
}

// A head with its top covered (helmet, cap): the cover's colour, then the face below it.
void coveredHead(const EnemyFrame& f, Color cover, float faceR = 0.7f) {
    f.pen.blob(f.head.center, f.head.r, cover);
    f.pen.disc(f.head.at(0.3f, -0.3f), f.head.r * faceR, f.look.skin);
}

void bareHead(const EnemyFrame& f) { f.pen.blob(f.head.center, f.head.r, f.look.skin); }

void blade(const Pen& pen, Vec2 hand, float degrees, float length, float width, Tip* tip) {
    Vec2 d = limbDirection(degrees);
    Vec2 d2 = limbDirection(degrees + 16);
    Vec2 mid = hand + d * (length * 0.62f);
    Vec2 end = mid + d2 * (length * 0.38f);
    pen.stroke(hand + d * 0.04f, mid, width, kMat.steel);
    pen.stroke(mid, end, width * 0.8f, kMat.steel);
    Vec2 n = perpForward(d);
    pen.line(hand + d * 0.035f + n * 0.04f, hand + d * 0.035f - n * 0.04f, 0.022f, kMat.gold);
    if (tip) *tip = {end, true};
}

// A blade in the hand at the end of `arm`, turned `turn` degrees from the forearm; it strikes
// (sets the tip) only when that arm delivers the blow.
void bladeIn(const EnemyFrame& f, const Limb& arm, StrikeLimb which, float turn, float length, float width,
             Tip& tip) {
    blade(f.pen, arm.end, swingOf(arm.joint, arm.end) + turn, length, width,
          f.sk.strike == which ? &tip : nullptr);
}

// ---- walker: a flat cap with a long peak ----
void walkerHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    bareHead(f);
    f.pen.block(h.at(0.0f, 0.62f), {r * 0.98f, r * 0.34f}, h.angle(), f.look.trim);
    f.pen.line(h.at(0.4f, 0.36f), h.at(1.35f, 0.34f), r * 0.16f, f.look.trim);
    eyes(f);
}

// ---- grunt: a cap with three bone spikes, small pads ----
void gruntHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.stroke(h.at(-0.5f, 0.8f), h.at(-0.8f, 1.35f), r * 0.22f, kMat.bone);
    f.pen.stroke(h.at(0.0f, 0.95f), h.at(-0.1f, 1.55f), r * 0.22f, kMat.bone);
    f.pen.stroke(h.at(0.45f, 0.8f), h.at(0.6f, 1.35f), r * 0.22f, kMat.bone);
    coveredHead(f, f.look.trim);
    eyes(f);
}

// ---- runner: swept-back spikes of hair and a streaming headband ----
void runnerTail(const EnemyFrame& f) {
    drawTail(f.pen, f.head.at(-0.9f, 0.3f), 0.26f, 3, 0.04f, 0.03f, f.look.accent, f.flow, f.seconds, 0);
}
void runnerHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    const Color acc = f.look.accent;
    f.pen.stroke(h.at(0.3f, 0.85f), h.at(-0.15f, 1.5f), r * 0.26f, acc);
    f.pen.stroke(h.at(-0.2f, 0.92f), h.at(-0.8f, 1.42f), r * 0.26f, acc);
    f.pen.stroke(h.at(-0.62f, 0.72f), h.at(-1.25f, 1.05f), r * 0.26f, acc);
    bareHead(f);
    f.pen.line(h.at(-0.95f, 0.3f), h.at(0.95f, 0.38f), r * 0.22f, f.look.trim);
    eyes(f);
}

// ---- brute: a horned helmet, two great horns sweeping out and up past the shoulders ----
void bruteHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    const Color horn = kMat.bone;
    coveredHead(f, kMat.steelDark, 0.62f);
    eyes(f);
    f.pen.stroke(h.at(-0.55f, 0.5f), h.at(-1.5f, 0.85f), r * 0.5f, shade(horn, 0.85f));
    f.pen.stroke(h.at(-1.5f, 0.85f), h.at(-1.7f, 1.7f), r * 0.3f, shade(horn, 0.85f));
    f.pen.stroke(h.at(0.5f, 0.5f), h.at(1.5f, 0.85f), r * 0.5f, horn);
    f.pen.stroke(h.at(1.5f, 0.85f), h.at(1.75f, 1.7f), r * 0.3f, horn);
    f.pen.line(h.at(-0.9f, 0.28f), h.at(0.95f, 0.28f), r * 0.2f, kMat.steel);
}

// ---- lancer: a tall plumed helmet and a spear held level ----
void lancerPlume(const EnemyFrame& f) {
    Vec2 plumeRoot = f.head.at(-0.12f, 1.75f);
    drawTail(f.pen, plumeRoot, 0.22f, 3, 0.05f, 0.035f, f.look.accent, std::max(0.5f, f.flow), f.seconds,
             0.4f);
}
void lancerHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    bareHead(f);
    eyes(f);
    f.pen.stroke(h.at(0.0f, 0.55f), h.at(-0.06f, 1.35f), r * 0.75f, kMat.steel);
    f.pen.stroke(h.at(-0.06f, 1.3f), h.at(-0.12f, 1.75f), r * 0.3f, kMat.steel);
    f.pen.stroke(h.at(-1.1f, 0.45f), h.at(1.1f, 0.45f), r * 0.2f, kMat.steelDark);
}
void lancerSpear(const EnemyFrame& f, Tip& tip) {
    // The spear stays near level whatever the arm does: the thrust comes from the arm and the lunge.
    const Limb& arm = f.sk.armFront;
    float a = std::clamp(84 + (swingOf(arm.joint, arm.end) - 90) * 0.12f, 70.0f, 100.0f);
    Vec2 d = limbDirection(a);
    Vec2 n = perpForward(d);
    f.pen.stroke(arm.end - d * 0.42f, arm.end + d * 0.72f, 0.03f, kMat.wood);
    f.pen.block(arm.end + d * 0.8f, {0.085f, 0.036f}, angleOf(d), kMat.steel);
    f.pen.line(arm.end + d * 0.66f + n * 0.03f, arm.end + d * 0.66f - n * 0.03f, 0.03f, f.look.accent);
    tip = {arm.end + d * 0.88f, true};
}

// ---- bouncer: a barrel of a belly in a tight vest, a flat-top and dark glasses ----
void bouncerBelly(const EnemyFrame& f) {
    const Skeleton& sk = f.sk;
    const Vec2 up = f.up, fwd = f.fwd;
    f.pen.stroke(sk.hip + up * 0.1f, sk.neck, f.look.build.torsoThick * 0.8f, f.look.body);
    f.pen.blob(sk.hip + up * 0.1f + fwd * 0.05f, 0.19f, mix(f.look.body, f.look.skin, 0.2f));
    f.pen.disc(sk.hip + up * 0.14f + fwd * 0.1f, 0.06f, withAlpha(kWhite, 0.12f));
    f.pen.line(sk.hip - up * 0.04f - fwd * 0.1f, sk.hip - up * 0.04f + fwd * 0.16f, 0.035f, f.look.trim);
}
void bouncerHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    bareHead(f);
    f.pen.block(h.at(-0.05f, 0.82f), {r * 0.85f, r * 0.26f}, h.angle(), kMat.ink);
    f.pen.block(h.at(0.48f, 0.12f), {r * 0.55f, r * 0.18f}, h.angle(), kMat.ink);
    f.pen.disc(h.at(0.62f, 0.16f), r * 0.08f, mix(f.look.accent, kWhite, 0.3f + 0.5f * f.flare));
}

// The bouncer's grab: both hands open wide, fingers spread, as it reaches for the fighter.
void bouncerGrab(const EnemyFrame& f) {
    for (const Limb* arm : {&f.sk.armFront, &f.sk.armBack}) {
        const Vec2 d = limbDirection(swingOf(arm->joint, arm->end));
        for (int i = -1; i <= 1; ++i) {
            const Vec2 finger = limbDirection(swingOf(arm->joint, arm->end) + 30.0f * float(i));
            f.pen.line(arm->end + d * 0.03f, arm->end + finger * (0.09f + 0.03f * f.sk.tell), 0.022f,
                       mix(f.look.skin, f.look.accent, 0.3f * f.sk.tell));
        }
    }
}

// ---- ambusher: a hooded cloak, eyes in its shadow, a knife in each hand ----
void ambusherCloak(const EnemyFrame& f) {
    drawTail(f.pen, f.sk.neck - f.fwd * 0.04f, 0.24f, 2, 0.05f, 0.04f, f.look.trim, f.flow, f.seconds, 0.5f);
}
void ambusherBackKnife(const EnemyFrame& f, Tip&) {
    const Limb& arm = f.sk.armBack;
    blade(f.pen, arm.end, swingOf(arm.joint, arm.end) + 50, 0.2f, 0.032f, nullptr);
}
void ambusherHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    const Color acc = f.look.accent;
    f.pen.stroke(h.at(-0.7f, 0.55f), h.at(-1.5f, -0.3f), r * 0.4f, f.look.body);
    f.pen.blob(h.at(-0.15f, 0.08f), r * 1.22f, f.look.body);
    f.pen.disc(h.at(0.25f, -0.05f), r * 0.8f, palette::kHoodShadow);
    f.pen.disc(h.at(0.62f, 0.1f), r * (0.12f + 0.05f * f.flare), acc);
    f.pen.disc(h.at(0.32f, 0.12f), r * (0.1f + 0.04f * f.flare), shade(acc, 0.85f));
}
void ambusherKnife(const EnemyFrame& f, Tip& tip) {
    bladeIn(f, f.sk.armFront, StrikeLimb::ArmFront, 50, 0.22f, 0.034f, tip);
}

// ---- mystic: a robe to the ground, a pointed hat, a staff with a glowing orb ----
void mysticAura(const EnemyFrame& f) {
    if (f.sk.glow > 0) drawAura(f.pen, f.sk.armFront.end, 0.3f, f.look.accent, f.sk.glow, f.seconds);
}
void mysticRobe(const EnemyFrame& f) {
    // The hem swings with the stride.
    const Skeleton& sk = f.sk;
    const Color body = f.look.body, acc = f.look.accent;
    Vec2 hemF{sk.legFront.end.x + 0.03f, 0.04f}, hemB{sk.legBack.end.x - 0.03f, 0.04f};
    f.pen.stroke(sk.hip + f.up * 0.05f, hemF, 0.19f, shade(body, 0.92f));
    f.pen.stroke(sk.hip + f.up * 0.05f, hemB, 0.19f, shade(body, 0.8f));
    f.pen.line(hemB, hemF, 0.035f, acc);
    f.pen.stroke(sk.hip, sk.neck, f.look.build.torsoThick, body);
    f.pen.line(sk.hip + f.up * 0.03f - f.fwd * 0.06f, sk.hip + f.up * 0.03f + f.fwd * 0.06f, 0.03f, acc);
}
void mysticHead(const EnemyFrame& f) {
    // A wide brim and a tall cone that bends over at its tip.
    const HeadFrame& h = f.head;
    const float r = h.r;
    bareHead(f);
    eyes(f);
    const Color hat = mix(f.look.trim, f.look.body, 0.3f);
    f.pen.stroke(h.at(0.05f, 0.6f), h.at(-0.1f, 1.3f), r * 0.95f, hat);
    f.pen.stroke(h.at(-0.1f, 1.3f), h.at(-0.4f, 1.85f), r * 0.55f, hat);
    f.pen.stroke(h.at(-0.4f, 1.85f), h.at(-0.95f, 2.05f), r * 0.28f, hat);
    f.pen.stroke(h.at(-1.45f, 0.5f), h.at(1.45f, 0.56f), r * 0.2f, hat);
    f.pen.line(h.at(-0.42f, 0.78f), h.at(0.5f, 0.8f), r * 0.2f, f.look.accent);
}
void mysticStaff(const EnemyFrame& f, Tip& tip) {
    const Limb& arm = f.sk.armFront;
    const Color acc = f.look.accent;
    Vec2 d = limbDirection(swingOf(arm.joint, arm.end) + 75);
    f.pen.stroke(arm.end - d * 0.45f, arm.end + d * 0.36f, 0.03f, kMat.wood);
    Vec2 orb = arm.end + d * 0.44f;
    float g = std::max(f.sk.glow, f.flare);
    f.pen.disc(orb, 0.09f + 0.06f * g, withAlpha(acc, 0.25f + 0.3f * g));
    f.pen.blob(orb, 0.055f, acc);
    f.pen.disc(orb + Vec2{0.015f, 0.015f}, 0.02f, kWhite);
    tip = {orb, true};
}

// ---- phantom: no legs, a cold glow and a wisp trailing back and down from the hips, waving ----
void phantomWisp(const EnemyFrame& f) {
    drawAura(f.pen, f.sk.pivot, 0.34f, f.look.accent, 0.45f, f.seconds);
    Vec2 p = f.sk.hip + Vec2{0, 0.04f};
    for (int i = 1; i <= 5; ++i) {
        float k = float(i);
        p = p + Vec2{-0.07f, -0.07f + 0.012f * k} + Vec2{0, 0.02f * std::sin(f.seconds * 4.0f - k * 1.3f)};
        f.pen.disc(p, 0.13f - 0.022f * k, mix(f.look.body, f.look.trim, 0.12f * k));
    }
}
void phantomHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    const Color acc = f.look.accent;
    f.pen.disc(h.center, r * 1.05f, f.look.skin);
    f.pen.disc(h.at(0.45f, 0.12f), r * 0.26f, kMat.ink);
    f.pen.disc(h.at(0.05f, 0.14f), r * 0.2f, kMat.ink);
    f.pen.disc(h.at(0.47f, 0.12f), r * (0.11f + 0.06f * f.flare), acc);
    f.pen.disc(h.at(0.07f, 0.14f), r * (0.08f + 0.05f * f.flare), acc);
}

// ---- robot: a boxy chest with a blinking light, an antenna, an arm cannon ----
void robotChest(const EnemyFrame& f) {
    Vec2 c = f.sk.hip + f.up * 0.14f;
    f.pen.block(c, {0.13f, 0.16f}, angleOf(f.fwd), f.look.body);
    f.pen.box(c + f.up * 0.05f + f.fwd * 0.03f, {0.045f, 0.03f}, angleOf(f.fwd), f.look.trim);
    float blink = 0.5f + 0.5f * std::sin(f.seconds * 6.0f);
    f.pen.disc(c + f.up * 0.05f + f.fwd * 0.03f, 0.018f, withAlpha(f.look.accent, 0.5f + 0.5f * blink));
}
void robotHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    const Color acc = f.look.accent;
    float blink = std::fmod(f.seconds, 1.2f) < 0.6f ? 1.0f : 0.35f;
    f.pen.line(h.at(-0.2f, 0.8f), h.at(-0.3f, 1.6f), r * 0.1f, kMat.ink);
    f.pen.disc(h.at(-0.3f, 1.62f), r * 0.16f, withAlpha(acc, blink));
    f.pen.block(h.center, {r * 0.95f, r * 0.85f}, h.angle(), f.look.skin);
    f.pen.box(h.at(0.45f, 0.1f), {r * 0.42f, r * 0.17f}, h.angle(), mix(acc, kWhite, 0.25f * f.flare));
    f.pen.line(h.at(-0.6f, -0.45f), h.at(0.6f, -0.45f), r * 0.08f, f.look.trim);
}
void robotCannon(const EnemyFrame& f, Tip& tip) {
    const Limb& arm = f.sk.armFront;
    const Color acc = f.look.accent;
    Vec2 d = arm.end - arm.joint;
    d = d * (1 / std::max(1e-4f, d.length()));
    Vec2 muzzle = arm.end + d * 0.1f;
    f.pen.block((arm.joint + arm.end) * 0.5f + d * 0.04f, {0.11f, 0.048f}, angleOf(d), kMat.steelDark);
    f.pen.blob(muzzle, 0.04f, kMat.ink);
    f.pen.ring(muzzle, 0.04f, 0.012f, acc);
    if (f.warn > 0)
        f.pen.disc(muzzle + d * 0.02f, 0.02f + 0.07f * f.warn, withAlpha(acc, 0.35f + 0.5f * f.warn));
    tip = {muzzle + d * 0.02f, true};
}
void robotMuzzleFlash(const EnemyFrame& f, const Tip& tip) {
    // The shot leaves the cannon in a flash.
    const float since = f.sk.sinceStrike;
    if (since < 0 || since >= 0.14f) return;
    float k = since / 0.14f;
    f.pen.disc(tip.at, 0.05f + 0.12f * k, withAlpha(mix(f.look.accent, kWhite, 0.5f), 1 - k));
    f.pen.ring(tip.at, 0.08f + 0.2f * k, 0.02f, withAlpha(f.look.accent, 1 - k));
}

// ---- the behaviours' tells, drawn while a state's "tell" key is up ----

// Dust kicked up at the feet: a crouch before a rush, a hop back, an entrance from the ground.
void dustAtFeet(const EnemyFrame& f, float spread, Color c) {
    const float k = f.sk.tell;
    for (int i = -2; i <= 2; ++i) {
        const float x = f.sk.pivot.x + float(i) * spread * (0.6f + 0.4f * k);
        f.pen.disc({x, 0.03f + 0.02f * float(2 - std::abs(i))},
                   (0.05f + 0.03f * k) * (1.2f - 0.15f * float(std::abs(i))), withAlpha(c, 0.45f * k));
    }
}

// The charger: dust as it crouches, speed lines streaming back from it in the rush.
void runnerTellStep(const EnemyFrame& f) {
    dustAtFeet(f, 0.12f, kMat.bone);
    if (f.sk.motion == Motion::Attack || f.sk.tell < 0.99f) return;
    for (int i = 0; i < 4; ++i) {
        const float y = 0.35f + 0.18f * float(i), back = 0.25f + 0.12f * float(i % 2);
        f.pen.line({f.sk.pivot.x - back, y}, {f.sk.pivot.x - back - 0.45f, y}, 0.022f,
                   withAlpha(mix(f.look.accent, kWhite, 0.5f), 0.7f));
    }
}

// The lancer's halt: a sight line along its levelled spear, to where it will strike from.
void lancerAim(const EnemyFrame& f) {
    const Vec2 from = f.sk.armFront.end + Vec2{0.85f, 0};
    for (int i = 0; i < 5; ++i) {
        const float x = from.x + 0.22f * float(i);
        f.pen.line({x, from.y}, {x + 0.12f, from.y}, 0.02f, withAlpha(f.look.accent, 0.55f * f.sk.tell));
    }
}

// The ambusher's entrance: a mound of earth breaking as it rises.
void ambusherMound(const EnemyFrame& f) {
    dustAtFeet(f, 0.16f, mix(kMat.wood, f.look.trim, 0.3f));
    const float k = f.sk.tell;
    f.pen.line({f.sk.pivot.x - 0.3f * k, 0.02f}, {f.sk.pivot.x + 0.3f * k, 0.02f}, 0.04f,
               withAlpha(kMat.ink, 0.6f * k));
}

// The mystic's entrance: a cloud of smoke it steps out of.
void mysticSmoke(const EnemyFrame& f) {
    const float k = f.sk.tell;
    for (int i = 0; i < 7; ++i) {
        const float a = float(i) * 0.9f + f.seconds * 0.8f;
        const Vec2 c = f.sk.pivot + Vec2{0.28f * std::cos(a), 0.35f + 0.3f * std::sin(a * 1.3f)};
        f.pen.disc(c, 0.14f + 0.05f * std::sin(a * 2),
                   withAlpha(mix(kMat.bone, f.look.accent, 0.15f), 0.5f * k));
    }
}

// The robot's recoil: sparks off its chest and dust where it lands.
void robotRecoil(const EnemyFrame& f) {
    dustAtFeet(f, 0.1f, kMat.bone);
    const Vec2 c = f.sk.hip + f.up * 0.18f;
    for (int i = 0; i < 5; ++i) {
        const Vec2 d = limbDirection(40.0f + 25.0f * float(i));
        f.pen.line(c + d * 0.08f, c + d * (0.12f + 0.1f * f.sk.tell), 0.018f,
                   withAlpha(kMat.gold, f.sk.tell));
    }
}

// The boss's leap back and teleport strike: after-images trailing where it came from.
void bossTrail(const EnemyFrame& f) {
    for (int i = 1; i <= 3; ++i) {
        const float back = 0.35f * float(i);
        f.pen.disc(f.sk.pivot + Vec2{-back, 0.5f}, 0.32f - 0.06f * float(i),
                   withAlpha(f.look.accent, 0.28f * f.sk.tell / float(i)));
    }
}

// ---- veteran: a topknot, a scarred face, a sword in each hand ----
void veteranTail(const EnemyFrame& f) {
    drawTail(f.pen, f.head.at(-0.85f, 0.35f), 0.24f, 3, 0.035f, 0.028f, f.look.accent, f.flow, f.seconds,
             1.2f);
}
void veteranBackSword(const EnemyFrame& f, Tip& tip) {
    bladeIn(f, f.sk.armBack, StrikeLimb::ArmBack, 45, 0.42f, 0.038f, tip);
}
void veteranTorso(const EnemyFrame& f) { drawEnemyTorso(f, f.look.accent); }
void veteranHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.blob(h.at(-0.55f, 0.82f), r * 0.32f, kMat.ink);
    bareHead(f);
    f.pen.line(h.at(-0.95f, 0.35f), h.at(0.95f, 0.42f), r * 0.2f, f.look.accent);
    eyes(f);
    f.pen.line(h.at(0.2f, -0.15f), h.at(0.55f, 0.45f), r * 0.07f, palette::kScar);
}
void veteranSword(const EnemyFrame& f, Tip& tip) {
    bladeIn(f, f.sk.armFront, StrikeLimb::ArmFront, 45, 0.42f, 0.038f, tip);
}

// ---- boss: a glow and a cape behind, a bone mask, a gold crown, a great sword ----
void bossAura(const EnemyFrame& f) {
    const Color acc = f.look.accent;
    drawAura(f.pen, f.sk.pivot + Vec2{0, 0.08f}, 0.46f, acc, 0.5f + 0.5f * std::max(f.sk.glow, f.flare),
             f.seconds);
    drawTail(f.pen, f.sk.neck - f.fwd * 0.06f, 0.55f, 3, 0.2f, 0.28f, shade(acc, 0.45f), f.flow * 0.7f,
             f.seconds * 0.7f, 0);
}
void bossHead(const EnemyFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    const Color acc = f.look.accent, gold = kMat.gold;
    bareHead(f);
    f.pen.blob(h.at(0.18f, -0.02f), r * 0.86f, kMat.bone);
    f.pen.line(h.at(0.3f, 0.2f), h.at(0.8f, 0.14f), r * (0.16f + 0.08f * f.flare), acc);
    f.pen.line(h.at(0.45f, -0.4f), h.at(0.85f, -0.42f), r * 0.08f, kMat.ink);
    f.pen.block(h.at(-0.45f, 1.02f), {r * 0.18f, r * 0.18f}, h.angle() + 45 * kDeg, gold);
    f.pen.block(h.at(0.05f, 1.14f), {r * 0.2f, r * 0.2f}, h.angle() + 45 * kDeg, gold);
    f.pen.block(h.at(0.52f, 1.02f), {r * 0.18f, r * 0.18f}, h.angle() + 45 * kDeg, gold);
    f.pen.block(h.at(0.02f, 0.8f), {r * 0.75f, r * 0.2f}, h.angle(), gold);
    f.pen.disc(h.at(0.05f, 0.8f), r * 0.12f, acc);
}
void bossSword(const EnemyFrame& f, Tip& tip) {
    const Limb& arm = f.sk.armFront;
    Vec2 d = limbDirection(swingOf(arm.joint, arm.end) + 40), n = perpForward(d);
    f.pen.block(arm.end + d * 0.42f, {0.34f, 0.045f}, angleOf(d), kMat.steel);
    f.pen.line(arm.end + d * 0.12f + n * 0.022f, arm.end + d * 0.72f + n * 0.022f, 0.012f,
               mix(f.look.accent, kWhite, 0.4f));
    f.pen.stroke(arm.end + d * 0.07f + n * 0.08f, arm.end + d * 0.07f - n * 0.08f, 0.035f, kMat.gold);
    f.pen.blob(arm.end - d * 0.06f, 0.03f, kMat.gold);
    tip = {arm.end + d * 0.76f, true};
}

// ---- the table ----
//
// Dark, cool bodies with one warning colour (eyes, glints, the wind-up's flare), so no enemy is
// mistaken for a fighter.

Color hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1};
}

// A build from the fighters' proportions: thickness, head, and legs and arms scaled.
struct Proportions {
    float limb, torsoThick, headR, legScale = 1, armScale = 1;
    float torso = 0, hand = 0, hover = 0; // 0: as the fighters'
};

Build built(const Proportions& p) {
    Build b;
    b.limb = p.limb;
    b.torsoThick = p.torsoThick;
    b.headR = p.headR;
    b.thigh *= p.legScale;
    b.shin *= p.legScale;
    b.upperArm *= p.armScale;
    b.foreArm *= p.armScale;
    if (p.torso > 0) b.torso = p.torso;
    if (p.hand > 0) b.hand = p.hand;
    b.hover = p.hover;
    return b;
}

struct KindColours {
    uint32_t body, trim, skin, accent; // the accent is the warning colour
};

struct KindRow {
    std::string_view picture;
    KindColours colours;
    Proportions build;
    EnemyDrawing drawing;
};

// clang-format off
const KindRow kKinds[] = {
    {"enemy_walker", {0x46506a, 0x2b3142, 0x7d8699, 0xff4d3a},
     {.limb = 0.085f, .torsoThick = 0.13f, .headR = 0.12f},
     {.head = walkerHead}},
    {"enemy_1_grunt", {0x3d5a5a, 0x25383a, 0x8a9b94, 0xff8a3d},
     {.limb = 0.09f, .torsoThick = 0.15f, .headR = 0.12f},
     {.head = gruntHead, .shoulderPad = 0.06f}},
    {"enemy_2_runner", {0x4a3d6e, 0x2c2345, 0x8c84a6, 0xff3d7f},
     {.limb = 0.068f, .torsoThick = 0.1f, .headR = 0.11f, .legScale = 1.1f, .armScale = 1.05f,
      .torso = 0.22f},
     {.head = runnerHead, .behind = runnerTail, .tell = runnerTellStep, .tellWarns = true}},
    {"enemy_3_brute", {0x5a4638, 0x3a2c24, 0x8d7a6a, 0xff5a1f},
     {.limb = 0.13f, .torsoThick = 0.3f, .headR = 0.09f, .legScale = 0.85f, .armScale = 1.15f, .torso = 0.31f,
      .hand = 0.08f},
     {.head = bruteHead, .shoulderPad = 0.085f, .bareArms = true}},
    {"enemy_4_lancer", {0x2f4a6e, 0x1c2c42, 0x8796a8, 0xffb020},
     {.limb = 0.078f, .torsoThick = 0.12f, .headR = 0.115f},
     {.head = lancerHead,
      .behind = lancerPlume,
      .frontHand = lancerSpear,
      .tell = lancerAim,
      .thrust = true,
      .tellWarns = true}},
    {"enemy_5_bouncer", {0x5b3d5e, 0x2e2030, 0x9a8596, 0xff4040},
     {.limb = 0.09f, .torsoThick = 0.2f, .headR = 0.11f, .legScale = 0.85f, .torso = 0.24f},
     {.head = bouncerHead, .torso = bouncerBelly, .tell = bouncerGrab}},
    {"enemy_6_ambusher", {0x2a3d33, 0x18241e, 0x56705f, 0xb6ff3d},
     {.limb = 0.075f, .torsoThick = 0.11f, .headR = 0.115f},
     {.head = ambusherHead, .behind = ambusherCloak, .backHand = ambusherBackKnife,
      .frontHand = ambusherKnife, .tell = ambusherMound}},
    {"enemy_7_mystic", {0x3e2a66, 0x241840, 0x8a7aa8, 0x3dffd9},
     {.limb = 0.075f, .torsoThick = 0.12f, .headR = 0.115f},
     {.head = mysticHead, .behind = mysticAura, .torso = mysticRobe, .frontHand = mysticStaff,
      .tell = mysticSmoke, .legs = false}},
    {"enemy_8_phantom", {0x9fb4d8, 0x6c7fa6, 0xd4def0, 0x7df9ff},
     {.limb = 0.075f, .torsoThick = 0.19f, .headR = 0.14f, .hover = 0.06f},
     {.head = phantomHead, .behind = phantomWisp, .legs = false, .ghostly = true}},
    {"enemy_9_robot", {0x5d6675, 0x363d48, 0xa3acb9, 0xff2d2d},
     {.limb = 0.1f, .torsoThick = 0.2f, .headR = 0.11f, .legScale = 0.95f},
     {.head = robotHead, .torso = robotChest, .frontHand = robotCannon, .blowTrail = robotMuzzleFlash,
      .tell = robotRecoil}},
    {"enemy_10_veteran", {0x5a2e2e, 0x2e1a1a, 0x9c7f6e, 0xffd23d},
     {.limb = 0.085f, .torsoThick = 0.135f, .headR = 0.115f},
     {.head = veteranHead, .behind = veteranTail, .torso = veteranTorso, .backHand = veteranBackSword,
      .frontHand = veteranSword}},
    {"boss", {0x3a2244, 0x1e1026, 0x7a5c7e, 0xff3030},
     {.limb = 0.11f, .torsoThick = 0.22f, .headR = 0.115f, .legScale = 0.95f, .armScale = 1.1f,
      .torso = 0.29f, .hand = 0.068f},
     {.head = bossHead, .behind = bossAura, .frontHand = bossSword, .tell = bossTrail, .shoulderPad = 0.085f}},
};
// clang-format on

struct Entry {
    std::string_view picture;
    EnemyLook look;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        for (const KindRow& k : kKinds)
            t.push_back({k.picture,
                         {hex(k.colours.body), hex(k.colours.trim), hex(k.colours.skin),
                          hex(k.colours.accent), built(k.build), &k.drawing}});
        return t;
    }();
    return table;
}

} // namespace

const EnemyLook* enemyLookFor(std::string_view picture) {
    for (const Entry& e : entries())
        if (e.picture == picture) return &e.look;
    return nullptr;
}

const std::vector<std::string_view>& enemyPictureNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : entries()) n.push_back(e.picture);
        return n;
    }();
    return names;
}

} // namespace game
