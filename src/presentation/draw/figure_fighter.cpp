// The fighters: a bold stick figure in the fighter's colours, with its one accessory drawn so that
// the 22 of them tell apart at a glance: headgear on the head, cloth that streams when it runs,
// a weapon in the front fist.
#include <algorithm>
#include <cmath>

#include "presentation/draw/figure_draw.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
const Color kInk{0.08f, 0.08f, 0.11f, 1};
const Color kShoe{0.16f, 0.15f, 0.19f, 1};
const Color kSteel{0.8f, 0.84f, 0.9f, 1};
const Color kSteelDark{0.46f, 0.5f, 0.58f, 1};
const Color kWood{0.56f, 0.37f, 0.2f, 1};
const Color kGold{0.99f, 0.78f, 0.2f, 1};
const Color kBone{0.95f, 0.9f, 0.78f, 1};
const Color kWhite{1, 1, 1, 1};

float luma(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// A cloth accessory in a pale colour close to the face would melt into it: give it some body.
Color cloth(const FighterLook& look) {
    Color a = look.accent;
    return luma(a) > 0.8f ? mix(a, look.body, 0.25f) : a;
}

float flowOf(const Skeleton& sk) {
    switch (sk.motion) {
    case Motion::Dash:
        return 1.0f;
    case Motion::Run:
        return 0.8f;
    case Motion::Dying:
        return 0.75f;
    case Motion::Attack:
        return 0.5f;
    case Motion::Hit:
        return 0.55f;
    case Motion::Stand:
        break;
    }
    return 0.3f; // a breeze
}

// The inverse of limbDirection: the swing of the segment from `a` to `b`, in degrees.
float swingOf(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    return std::atan2(d.x, -d.y) / kDeg;
}

Vec2 perpForward(Vec2 d) {
    return {d.y, -d.x};
} // the blade's edge side of a grip pointing along d

// ---- headgear ----

// Behind the head: what hangs or rises from its back.
void headBack(const Pen& pen, const HeadFrame& h, const FighterLook& look, float flow, float s) {
    const float r = h.r;
    switch (look.accessory) {
    case Accessory::Headband:
        drawTail(pen, h.at(-0.9f, 0.3f), 0.2f, 2, 0.04f, 0.03f, cloth(look), flow, s, 0);
        drawTail(pen, h.at(-0.9f, 0.3f), 0.15f, 2, 0.035f, 0.025f, shade(cloth(look), 0.85f), flow, s, 1.7f);
        break;
    case Accessory::Mask:
        drawTail(pen, h.at(-0.9f, 0.12f), 0.18f, 2, 0.04f, 0.03f, look.accent, flow, s, 0.6f);
        break;
    case Accessory::Bandana:
        drawTail(pen, h.at(-0.92f, 0.25f), 0.12f, 2, 0.038f, 0.028f, cloth(look), flow, s, 0.3f);
        break;
    case Accessory::Ribbon:
        drawTail(pen, h.at(-0.45f, 0.78f), 0.24f, 3, 0.04f, 0.03f, cloth(look), flow * 0.7f, s, 0);
        drawTail(pen, h.at(-0.4f, 0.8f), 0.18f, 2, 0.035f, 0.028f, shade(cloth(look), 0.85f), flow * 0.7f, s,
                 2.1f);
        break;
    case Accessory::Hood:
        pen.stroke(h.at(-0.7f, 0.55f), h.at(-1.45f, -0.25f), r * 0.42f, look.accent);
        pen.blob(h.at(-0.18f, 0.1f), r * 1.28f, look.accent);
        break;
    case Accessory::Feather: {
        Color f = cloth(look);
        // A long leaf-shaped plume: narrow at the quill, full in the middle, a fine tip.
        Vec2 a = h.at(-0.45f, 0.8f), b = h.at(-0.95f, 1.55f), c = h.at(-1.6f, 2.2f), d = h.at(-2.35f, 2.55f);
        pen.stroke(a, b, r * 0.22f, f);
        pen.stroke(b, c, r * 0.5f, f);
        pen.stroke(c, d, r * 0.26f, f);
        pen.line(a, d, r * 0.06f, mix(f, kWhite, 0.65f));
        break;
    }
    case Accessory::Earrings:
        pen.blob(h.at(-0.85f, 0.5f), r * 0.52f, {0.2f, 0.12f, 0.16f, 1});
        break;
    case Accessory::Bell:
        // Cat ears, which the bell goes with.
        pen.block(h.at(-0.5f, 0.8f), {r * 0.4f, r * 0.4f}, h.angle() + 40 * kDeg, look.body);
        pen.block(h.at(0.3f, 0.88f), {r * 0.4f, r * 0.4f}, h.angle() + 50 * kDeg, look.body);
        pen.disc(h.at(0.3f, 1.0f), r * 0.18f, {1.0f, 0.7f, 0.72f, 1});
        break;
    default:
        break;
    }
}

void face(const Pen& pen, const HeadFrame& h, bool whiteEye) {
    const float r = h.r;
    if (whiteEye) pen.disc(h.at(0.44f, 0.1f), r * 0.22f, kWhite);
    pen.disc(h.at(0.46f, 0.1f), r * 0.14f, kInk);
    pen.line(h.at(0.22f, 0.4f), h.at(0.66f, 0.33f), r * 0.11f, kInk);
}

// The head itself and what sits on it.
void headFront(const Pen& pen, const HeadFrame& h, const FighterLook& look) {
    const float r = h.r, ang = h.angle();
    switch (look.accessory) {
    case Accessory::Hood:
        pen.disc(h.at(0.2f, -0.08f), r * 0.86f, look.skin);
        face(pen, h, false);
        return;
    case Accessory::Helmet:
        pen.blob(h.center, r, kSteel);
        pen.disc(h.at(0.3f, -0.28f), r * 0.7f, look.skin);
        face(pen, h, false);
        pen.line(h.at(-0.3f, 0.44f), h.at(1.02f, 0.36f), r * 0.2f, kSteelDark);
        pen.stroke(h.at(-0.85f, 0.72f), h.at(0.35f, 1.08f), r * 0.3f, look.accent);
        return;
    case Accessory::Bandana:
        pen.blob(h.center, r, cloth(look));
        pen.disc(h.at(0.25f, -0.3f), r * 0.74f, look.skin);
        pen.disc(h.at(-0.35f, 0.55f), r * 0.12f, kWhite);
        pen.disc(h.at(0.2f, 0.72f), r * 0.1f, kWhite);
        face(pen, h, false);
        return;
    default:
        break;
    }
    pen.blob(h.center, r, look.skin);
    switch (look.accessory) {
    case Accessory::Mask:
        pen.block(h.at(0.25f, 0.12f), {r * 0.82f, r * 0.27f}, ang, look.accent);
        face(pen, h, true);
        return;
    default:
        face(pen, h, false);
        break;
    }
    switch (look.accessory) {
    case Accessory::Headband:
        pen.line(h.at(-0.92f, 0.26f), h.at(0.9f, 0.42f), r * 0.26f, cloth(look));
        break;
    case Accessory::Hat: {
        Color hat = cloth(look);
        pen.block(h.at(0.05f, 0.55f), {r * 1.8f, r * 0.12f}, ang, shade(hat, 0.85f));
        pen.block(h.at(-0.05f, 0.95f), {r * 0.82f, r * 0.42f}, ang, hat);
        pen.box(h.at(-0.05f, 0.7f), {r * 0.82f, r * 0.12f}, ang, look.body);
        break;
    }
    case Accessory::Goggles:
        pen.line(h.at(-0.96f, 0.44f), h.at(0.8f, 0.5f), r * 0.16f, kInk);
        pen.blob(h.at(0.58f, 0.52f), r * 0.42f, look.accent);
        pen.disc(h.at(0.6f, 0.52f), r * 0.28f, {0.62f, 0.9f, 1.0f, 1});
        pen.disc(h.at(0.68f, 0.62f), r * 0.09f, kWhite);
        break;
    case Accessory::Feather:
        pen.line(h.at(-0.9f, 0.45f), h.at(0.85f, 0.55f), r * 0.16f, look.trim);
        break;
    case Accessory::Ribbon:
        pen.blob(h.at(-0.68f, 0.98f), r * 0.44f, cloth(look));
        pen.blob(h.at(0.1f, 1.18f), r * 0.44f, cloth(look));
        pen.blob(h.at(-0.28f, 0.98f), r * 0.2f, shade(cloth(look), 0.8f));
        break;
    case Accessory::Horns: {
        Color horn = mix(kBone, look.accent, 0.3f);
        pen.stroke(h.at(0.3f, 0.82f), h.at(0.7f, 1.45f), r * 0.36f, horn);
        pen.stroke(h.at(0.7f, 1.45f), h.at(1.15f, 1.7f), r * 0.2f, horn);
        pen.stroke(h.at(-0.38f, 0.82f), h.at(-0.62f, 1.5f), r * 0.36f, horn);
        pen.stroke(h.at(-0.62f, 1.5f), h.at(-0.32f, 1.95f), r * 0.2f, horn);
        break;
    }
    case Accessory::Crown:
        pen.block(h.at(-0.55f, 1.12f), {r * 0.22f, r * 0.22f}, ang + 45 * kDeg, kGold);
        pen.block(h.at(0.0f, 1.26f), {r * 0.25f, r * 0.25f}, ang + 45 * kDeg, kGold);
        pen.block(h.at(0.55f, 1.12f), {r * 0.22f, r * 0.22f}, ang + 45 * kDeg, kGold);
        pen.block(h.at(0, 0.84f), {r * 0.82f, r * 0.25f}, ang, kGold);
        pen.disc(h.at(0, 0.84f), r * 0.14f, look.accent);
        pen.disc(h.at(0.0f, 1.3f), r * 0.08f, kWhite);
        break;
    case Accessory::Earrings:
        pen.ring(h.at(-0.12f, -0.8f), r * 0.4f, r * 0.14f, kGold);
        pen.disc(h.at(-0.12f, -1.2f), r * 0.12f, look.accent);
        break;
    default:
        break;
    }
}

// Round the neck: the scarf's knot and the bell's collar, over the torso and under the head.
void neckPiece(const Pen& pen, Vec2 neck, Vec2 up, const FighterLook& look) {
    Vec2 fwd{up.y, -up.x};
    switch (look.accessory) {
    case Accessory::Scarf:
        pen.stroke(neck - fwd * 0.06f - up * 0.01f, neck + fwd * 0.06f + up * 0.005f, 0.07f, cloth(look));
        break;
    case Accessory::Bell:
        pen.line(neck - fwd * 0.06f, neck + fwd * 0.06f, 0.035f, {0.85f, 0.2f, 0.22f, 1});
        pen.blob(neck + fwd * 0.07f - up * 0.04f, 0.055f, kGold);
        pen.line(neck + fwd * 0.045f - up * 0.06f, neck + fwd * 0.095f - up * 0.06f, 0.014f, kInk);
        break;
    case Accessory::Cape:
        pen.blob(neck + fwd * 0.04f - up * 0.02f, 0.028f, kGold);
        break;
    default:
        break;
    }
}

// What trails from the shoulders behind the whole body.
void trailing(const Pen& pen, Vec2 neck, Vec2 up, const FighterLook& look, float flow, float s) {
    Vec2 fwd{up.y, -up.x};
    if (look.accessory == Accessory::Cape) {
        // Dark outside, a bright lining showing where it folds.
        const float capeFlow = 0.25f + flow * 0.7f;
        drawTail(pen, neck - fwd * 0.03f - up * 0.02f, 0.6f, 3, 0.1f, 0.3f, look.accent, capeFlow, s * 0.8f,
                 0);
        Pen lining = pen;
        lining.rimmed = false;
        drawTail(lining, neck + fwd * 0.01f - up * 0.05f, 0.5f, 3, 0.03f, 0.1f, mix(look.body, kWhite, 0.15f),
                 capeFlow, s * 0.8f, 0);
    } else if (look.accessory == Accessory::Scarf) {
        // Streaming back even in a breeze, rippling, its ends frayed.
        const float f = std::max(flow, 0.45f);
        drawTail(pen, neck - fwd * 0.06f - up * 0.02f, 0.26f, 3, 0.04f, 0.05f, shade(cloth(look), 0.8f),
                 f * 0.85f, s * 1.1f, 1.9f, true);
        drawTail(pen, neck - fwd * 0.07f + up * 0.01f, 0.42f, 4, 0.04f, 0.065f, cloth(look), f, s, 0, true);
    }
}

// ---- held things ----

void heldItem(const Pen& pen, const Limb& arm, const FighterLook& look) {
    const Vec2 hand = arm.end;
    const float fore = swingOf(arm.joint, arm.end);
    switch (look.accessory) {
    case Accessory::Blade: {
        Vec2 d = limbDirection(fore + 40), n = perpForward(d);
        pen.stroke(hand + d * 0.06f, hand + d * 0.5f, 0.045f, kSteel);
        pen.line(hand + d * 0.09f - n * 0.008f, hand + d * 0.46f - n * 0.008f, 0.012f, kWhite);
        pen.stroke(hand + d * 0.04f + n * 0.05f, hand + d * 0.04f - n * 0.05f, 0.024f, kGold);
        pen.stroke(hand - d * 0.06f, hand + d * 0.02f, 0.03f, look.accent);
        break;
    }
    case Accessory::Staff: {
        Vec2 d = limbDirection(fore + 75);
        pen.stroke(hand - d * 0.42f, hand + d * 0.5f, 0.036f, kWood);
        pen.line(hand + d * 0.43f, hand + d * 0.5f, 0.042f, look.accent);
        pen.line(hand - d * 0.35f, hand - d * 0.42f, 0.042f, look.accent);
        break;
    }
    case Accessory::Axe: {
        Vec2 d = limbDirection(fore + 40), n = perpForward(d);
        Vec2 head = hand + d * 0.36f;
        pen.stroke(hand - d * 0.07f, hand + d * 0.42f, 0.036f, kWood);
        pen.block(head + n * 0.06f, {0.055f, 0.045f}, std::atan2(n.y, n.x), kSteelDark);
        pen.blob(head + n * 0.11f, 0.075f, kSteel);
        pen.line(head + n * 0.17f + d * 0.05f, head + n * 0.17f - d * 0.05f, 0.014f, kWhite);
        pen.block(head - n * 0.04f, {0.03f, 0.02f}, std::atan2(n.y, n.x), look.accent);
        break;
    }
    case Accessory::Fan: {
        constexpr int kRibs = 5;
        const float mid = fore + 50, spread = 48;
        Color paper = cloth(look);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < kRibs; ++i) {
                float a = mid - spread + 2 * spread * float(i) / float(kRibs - 1);
                Vec2 tip = hand + limbDirection(a) * 0.2f;
                if (pass == 0)
                    pen.line(hand, tip, 0.085f + 2 * pen.rimWidth, pen.rim);
                else
                    pen.line(hand, tip, 0.085f, i % 2 ? paper : shade(paper, 0.85f));
            }
        pen.line(hand, hand + limbDirection(mid) * 0.18f, 0.012f, kInk);
        break;
    }
    default:
        break;
    }
}

void fist(const Pen& pen, Vec2 at, const FighterLook& look, float radius, bool back) {
    if (look.accessory == Accessory::Gloves) {
        Color g = luma(look.accent) > 0.6f ? Color{0.86f, 0.16f, 0.16f, 1} : look.accent;
        pen.blob(at, radius * 1.55f, back ? shade(g, 0.78f) : g);
        pen.disc(at + Vec2{0.02f, 0.02f}, radius * 0.45f, withAlpha(kWhite, 0.45f));
        return;
    }
    pen.blob(at, radius, back ? shade(look.skin, 0.8f) : look.skin);
}

void shield(const Pen& pen, Vec2 at, const FighterLook& look) {
    Color face = luma(look.accent) > 0.8f ? look.body : look.accent;
    pen.blob(at, 0.14f, face);
    pen.ring(at, 0.14f, 0.026f, kSteel);
    pen.line(at + Vec2{0, 0.1f}, at - Vec2{0, 0.1f}, 0.02f, withAlpha(kWhite, 0.5f));
    pen.blob(at, 0.035f, kGold);
}

// The super state: the whole figure haloed in gold light, with sparks rising off it.
void superHalo(const Pen& pen, const Skeleton& sk, const Build& b, float glow, float seconds) {
    const float pulse = 0.5f + 0.5f * std::sin(seconds * 9.0f);
    const Color gold{1.0f, 0.86f, 0.3f, (0.38f + 0.17f * pulse) * glow};
    const float w = 0.1f + 0.025f * pulse;
    Pen halo = pen;
    halo.rimmed = false;
    drawLimb(halo, sk.armBack, b.limb + w, gold, gold);
    drawLimb(halo, sk.legBack, b.limb + w, gold, gold);
    drawLimb(halo, sk.legFront, b.limb + w, gold, gold);
    drawLimb(halo, sk.armFront, b.limb + w, gold, gold);
    halo.line(sk.hip, sk.neck, b.torsoThick + w, gold);
    halo.disc(sk.head, sk.headR + w * 0.6f, gold);
    for (int i = 0; i < 4; ++i) {
        float k = std::fmod(seconds * 0.9f + float(i) * 0.25f, 1.0f);
        Vec2 p{sk.hip.x + (float(i) - 1.5f) * 0.12f + 0.03f * std::sin(seconds * 5 + float(i)),
               0.1f + 0.9f * k};
        halo.disc(p, 0.022f * (1 - k) + 0.006f, {1.0f, 0.93f, 0.55f, glow * (1 - k)});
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
        pen.disc(c, 0.035f + 0.07f * t - 0.01f * k, {0.86f, 0.84f, 0.8f, 0.55f * (1 - t)});
    }
}

} // namespace

void drawFighter(const Pen& pen, const Skeleton& sk, const FighterLook& look, float seconds) {
    const Build b = fighterBuild();
    const float flow = flowOf(sk);
    const Vec2 up = sk.neck - sk.hip;
    const float upLen = std::max(1e-4f, up.length());
    const Vec2 torsoUp = up * (1 / upLen), torsoFwd{torsoUp.y, -torsoUp.x};
    const Color bodyDim = shade(look.body, 0.74f), legsBack = shade(look.legs, 0.74f);

    if (sk.glow > 0) superHalo(pen, sk, b, sk.glow, seconds);
    trailing(pen, sk.neck, torsoUp, look, flow, seconds);

    drawLimb(pen, sk.armBack, b.limb, bodyDim, bodyDim);
    fist(pen, sk.armBack.end, look, b.hand, true);
    drawLimb(pen, sk.legBack, b.limb, legsBack, legsBack);
    drawFoot(pen, sk.legBack, b.limb, kShoe);

    pen.stroke(sk.hip, sk.neck, b.torsoThick, look.body);
    pen.line(sk.hip + torsoUp * 0.035f - torsoFwd * 0.06f, sk.hip + torsoUp * 0.035f + torsoFwd * 0.06f,
             0.032f, look.accessory == Accessory::Belt ? Color{0.2f, 0.14f, 0.1f, 1} : look.trim);
    if (look.accessory == Accessory::Belt) {
        pen.blob(sk.hip + torsoUp * 0.035f + torsoFwd * 0.045f, 0.042f, kGold);
        pen.disc(sk.hip + torsoUp * 0.035f + torsoFwd * 0.045f, 0.018f, {0.85f, 0.2f, 0.2f, 1});
    }

    drawLimb(pen, sk.legFront, b.limb, look.legs, look.legs);
    drawFoot(pen, sk.legFront, b.limb, kShoe);

    neckPiece(pen, sk.neck, torsoUp, look);
    const HeadFrame h = headFrame(sk);
    headBack(pen, h, look, flow, seconds);
    headFront(pen, h, look);

    if (look.accessory == Accessory::Shield) shield(pen, sk.armBack.end + torsoFwd * 0.03f, look);

    drawSwoosh(pen, sk, b, sk.glow > 0 ? Color{1.0f, 0.9f, 0.45f, 1} : kWhite);
    drawLimb(pen, sk.armFront, b.limb, look.body, look.body);
    heldItem(pen, sk.armFront, look);
    fist(pen, sk.armFront.end, look, b.hand, false);
    dashMarks(pen, sk);
}

void drawFighterBust(const Pen& pen, const FighterLook& look, float seconds) {
    // A still, upright pose: shoulders, neck and head, the held thing resting on the shoulder.
    Skeleton sk;
    sk.headR = fighterBuild().headR;
    sk.hip = {0, 0.5f};
    sk.neck = {0, 0.69f};
    sk.head = {0.01f, 0.8f};
    const Vec2 up{0, 1};
    if (look.accessory == Accessory::Cape || look.accessory == Accessory::Scarf) {
        // Only the top of what trails: a bust has no room for the whole length.
        Vec2 fwd{1, 0};
        if (look.accessory == Accessory::Cape)
            pen.stroke(sk.neck - fwd * 0.05f, sk.neck - fwd * 0.14f - up * 0.12f, 0.16f, look.accent);
        else
            drawTail(pen, sk.neck - fwd * 0.07f, 0.16f, 2, 0.055f, 0.06f, cloth(look), 0.7f, seconds, 0,
                     true);
    }
    if (look.accessory == Accessory::Blade || look.accessory == Accessory::Staff ||
        look.accessory == Accessory::Axe || look.accessory == Accessory::Fan) {
        // Resting on the shoulder, drawn smaller so the whole of it stays on the badge.
        const Vec2 grip{0.11f, 0.6f};
        const float k = 0.55f;
        Pen small = pen;
        small.origin = pen.at(grip) - grip * (pen.unit * k);
        small.unit = pen.unit * k;
        small.rimWidth = pen.rimWidth / k;
        const Vec2 g = grip * (1 / k); // the grip in the smaller pen's units
        heldItem(small, {g + Vec2{-0.12f, -0.1f}, g + Vec2{-0.06f, -0.1f}, g}, look);
    }
    pen.stroke({-0.1f, 0.58f}, {0.1f, 0.58f}, 0.17f, look.body);
    pen.stroke({0.0f, 0.6f}, sk.neck, 0.1f, look.body);
    neckPiece(pen, sk.neck, up, look);
    const HeadFrame h = headFrame(sk);
    headBack(pen, h, look, 0.1f, seconds);
    headFront(pen, h, look);
    if (look.accessory == Accessory::Shield) shield(pen, {-0.15f, 0.56f}, look);
    if (look.accessory == Accessory::Gloves) fist(pen, {0.15f, 0.6f}, look, 0.045f, false);
    if (look.accessory == Accessory::Belt) pen.blob({0.05f, 0.52f}, 0.04f, kGold);
}

} // namespace game
