// The fighters' accessories, each drawn so that the roster's fighters tell apart at a glance:
// headgear on the head, cloth that streams when it runs, a weapon in the front fist. Each one's
// drawings sit together, its row at the end of the file.
#include "presentation/draw/figure_accessories.h"

#include <algorithm>
#include <cmath>

#include "presentation/draw/figure_palette.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr const Materials& kMat = palette::kFighterMaterials;
constexpr Color kWhite = palette::kWhite;

float luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The inverse of limbDirection: the swing of the segment from `a` to `b`, in degrees.
float swingOf(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    return std::atan2(d.x, -d.y) / kDeg;
}

Vec2 perpForward(Vec2 d) { return {d.y, -d.x}; } // the blade's edge side of a grip pointing along d

void face(const Pen& pen, const HeadFrame& h, bool whiteEye) {
    const float r = h.r;
    if (whiteEye) pen.disc(h.at(0.44f, 0.1f), r * 0.22f, kWhite);
    pen.disc(h.at(0.46f, 0.1f), r * 0.14f, kMat.ink);
    pen.line(h.at(0.22f, 0.4f), h.at(0.66f, 0.33f), r * 0.11f, kMat.ink);
}

// ---- scarf: streaming back even in a breeze, rippling, its ends frayed ----
void scarfTrailing(const FighterFrame& f) {
    const float flow = std::max(f.flow, 0.45f);
    drawTail(f.pen, f.neck - f.fwd * 0.06f - f.up * 0.02f, 0.26f, 3, 0.04f, 0.05f, shade(cloth(f.look), 0.8f),
             flow * 0.85f, f.seconds * 1.1f, 1.9f, true);
    drawTail(f.pen, f.neck - f.fwd * 0.07f + f.up * 0.01f, 0.42f, 4, 0.04f, 0.065f, cloth(f.look), flow,
             f.seconds, 0, true);
}
void scarfKnot(const FighterFrame& f) {
    f.pen.stroke(f.neck - f.fwd * 0.06f - f.up * 0.01f, f.neck + f.fwd * 0.06f + f.up * 0.005f, 0.07f,
                 cloth(f.look));
}
void scarfBust(const FighterFrame& f) {
    drawTail(f.pen, f.neck - f.fwd * 0.07f, 0.16f, 2, 0.055f, 0.06f, cloth(f.look), 0.7f, f.seconds, 0, true);
}

// ---- headband: a band round the brow, its knot's two tails behind ----
void headbandTails(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    drawTail(f.pen, h.at(-0.9f, 0.3f), 0.2f, 2, 0.04f, 0.03f, cloth(f.look), f.flow, f.seconds, 0);
    drawTail(f.pen, h.at(-0.9f, 0.3f), 0.15f, 2, 0.035f, 0.025f, shade(cloth(f.look), 0.85f), f.flow,
             f.seconds, 1.7f);
}
void headbandBand(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    f.pen.line(h.at(-0.92f, 0.26f), h.at(0.9f, 0.42f), h.r * 0.26f, cloth(f.look));
}

// ---- blade: a short sword, its guard in gold ----
void bladeHeld(const Pen& pen, const Limb& arm, const FighterLook& look) {
    const Vec2 hand = arm.end;
    Vec2 d = limbDirection(swingOf(arm.joint, arm.end) + 40), n = perpForward(d);
    pen.stroke(hand + d * 0.06f, hand + d * 0.5f, 0.045f, kMat.steel);
    pen.line(hand + d * 0.09f - n * 0.008f, hand + d * 0.46f - n * 0.008f, 0.012f, kWhite);
    pen.stroke(hand + d * 0.04f + n * 0.05f, hand + d * 0.04f - n * 0.05f, 0.024f, kMat.gold);
    pen.stroke(hand - d * 0.06f, hand + d * 0.02f, 0.03f, look.accent);
}

// ---- hat: a wide brim and a crown with a band ----
void hatOnHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r, ang = h.angle();
    Color hat = cloth(f.look);
    f.pen.block(h.at(0.05f, 0.55f), {r * 1.8f, r * 0.12f}, ang, shade(hat, 0.85f));
    f.pen.block(h.at(-0.05f, 0.95f), {r * 0.82f, r * 0.42f}, ang, hat);
    f.pen.box(h.at(-0.05f, 0.7f), {r * 0.82f, r * 0.12f}, ang, f.look.body);
}

// ---- cape: dark outside, a bright lining showing where it folds ----
void capeTrailing(const FighterFrame& f) {
    const float capeFlow = 0.25f + f.flow * 0.7f;
    drawTail(f.pen, f.neck - f.fwd * 0.03f - f.up * 0.02f, 0.6f, 3, 0.1f, 0.3f, f.look.accent, capeFlow,
             f.seconds * 0.8f, 0);
    Pen lining = f.pen;
    lining.rimmed = false;
    drawTail(lining, f.neck + f.fwd * 0.01f - f.up * 0.05f, 0.5f, 3, 0.03f, 0.1f,
             mix(f.look.body, kWhite, 0.15f), capeFlow, f.seconds * 0.8f, 0);
}
void capeClasp(const FighterFrame& f) {
    f.pen.blob(f.neck + f.fwd * 0.04f - f.up * 0.02f, 0.028f, kMat.gold);
}
void capeBust(const FighterFrame& f) {
    f.pen.stroke(f.neck - f.fwd * 0.05f, f.neck - f.fwd * 0.14f - f.up * 0.12f, 0.16f, f.look.accent);
}

// ---- mask: a band over the eyes, its ties behind ----
void maskTies(const FighterFrame& f) {
    drawTail(f.pen, f.head.at(-0.9f, 0.12f), 0.18f, 2, 0.04f, 0.03f, f.look.accent, f.flow, f.seconds, 0.6f);
}
void maskedHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    f.pen.blob(h.center, h.r, f.look.skin);
    f.pen.block(h.at(0.25f, 0.12f), {h.r * 0.82f, h.r * 0.27f}, h.angle(), f.look.accent);
    face(f.pen, h, true);
}

// ---- gloves: big padded fists with a shine ----
void gloveFist(const Pen& pen, Vec2 at, const FighterLook& look, float radius, bool back) {
    Color g = luma(look.accent) > 0.6f ? palette::kGloveRed : look.accent;
    pen.blob(at, radius * 1.55f, back ? shade(g, 0.78f) : g);
    pen.disc(at + Vec2{0.02f, 0.02f}, radius * 0.45f, withAlpha(kWhite, 0.45f));
}
void glovesBust(const FighterFrame& f) { gloveFist(f.pen, {0.15f, 0.6f}, f.look, 0.045f, false); }

// ---- staff: a long pole, capped at both ends ----
void staffHeld(const Pen& pen, const Limb& arm, const FighterLook& look) {
    const Vec2 hand = arm.end;
    Vec2 d = limbDirection(swingOf(arm.joint, arm.end) + 75);
    pen.stroke(hand - d * 0.42f, hand + d * 0.5f, 0.036f, kMat.wood);
    pen.line(hand + d * 0.43f, hand + d * 0.5f, 0.042f, look.accent);
    pen.line(hand - d * 0.35f, hand - d * 0.42f, 0.042f, look.accent);
}

// ---- goggles: a strap and a big round lens ----
void gogglesOnHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.line(h.at(-0.96f, 0.44f), h.at(0.8f, 0.5f), r * 0.16f, kMat.ink);
    f.pen.blob(h.at(0.58f, 0.52f), r * 0.42f, f.look.accent);
    f.pen.disc(h.at(0.6f, 0.52f), r * 0.28f, palette::kGlass);
    f.pen.disc(h.at(0.68f, 0.62f), r * 0.09f, kWhite);
}

// ---- hood: hanging down the back, the face peering out ----
void hoodBack(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    f.pen.stroke(h.at(-0.7f, 0.55f), h.at(-1.45f, -0.25f), h.r * 0.42f, f.look.accent);
    f.pen.blob(h.at(-0.18f, 0.1f), h.r * 1.28f, f.look.accent);
}
void hoodedHead(const FighterFrame& f) {
    f.pen.disc(f.head.at(0.2f, -0.08f), f.head.r * 0.86f, f.look.skin);
    face(f.pen, f.head, false);
}

// ---- feather: a long leaf-shaped plume, narrow at the quill, full in the middle, a fine tip ----
void featherPlume(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    Color c = cloth(f.look);
    Vec2 a = h.at(-0.45f, 0.8f), b = h.at(-0.95f, 1.55f), m = h.at(-1.6f, 2.2f), d = h.at(-2.35f, 2.55f);
    f.pen.stroke(a, b, r * 0.22f, c);
    f.pen.stroke(b, m, r * 0.5f, c);
    f.pen.stroke(m, d, r * 0.26f, c);
    f.pen.line(a, d, r * 0.06f, mix(c, kWhite, 0.65f));
}
void featherBand(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    f.pen.line(h.at(-0.9f, 0.45f), h.at(0.85f, 0.55f), h.r * 0.16f, f.look.trim);
}

// ---- ribbon: a bow on top, its ends fluttering ----
void ribbonEnds(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    drawTail(f.pen, h.at(-0.45f, 0.78f), 0.24f, 3, 0.04f, 0.03f, cloth(f.look), f.flow * 0.7f, f.seconds, 0);
    drawTail(f.pen, h.at(-0.4f, 0.8f), 0.18f, 2, 0.035f, 0.028f, shade(cloth(f.look), 0.85f), f.flow * 0.7f,
             f.seconds, 2.1f);
}
void ribbonBow(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.blob(h.at(-0.68f, 0.98f), r * 0.44f, cloth(f.look));
    f.pen.blob(h.at(0.1f, 1.18f), r * 0.44f, cloth(f.look));
    f.pen.blob(h.at(-0.28f, 0.98f), r * 0.2f, shade(cloth(f.look), 0.8f));
}

// ---- helmet: steel over the head, a visor line and a crest ----
void helmetedHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.blob(h.center, r, kMat.steel);
    f.pen.disc(h.at(0.3f, -0.28f), r * 0.7f, f.look.skin);
    face(f.pen, h, false);
    f.pen.line(h.at(-0.3f, 0.44f), h.at(1.02f, 0.36f), r * 0.2f, kMat.steelDark);
    f.pen.stroke(h.at(-0.85f, 0.72f), h.at(0.35f, 1.08f), r * 0.3f, f.look.accent);
}

// ---- fan: paper ribs spread from the fist ----
void fanHeld(const Pen& pen, const Limb& arm, const FighterLook& look) {
    constexpr int kRibs = 5;
    const Vec2 hand = arm.end;
    const float mid = swingOf(arm.joint, arm.end) + 50, spread = 48;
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
    pen.line(hand, hand + limbDirection(mid) * 0.18f, 0.012f, kMat.ink);
}

// ---- belt: dark leather with a jewelled gold buckle ----
void beltWaist(const FighterFrame& f, Vec2 at) {
    f.pen.line(at - f.fwd * 0.06f, at + f.fwd * 0.06f, 0.032f, palette::kLeather);
    f.pen.blob(at + f.fwd * 0.045f, 0.042f, kMat.gold);
    f.pen.disc(at + f.fwd * 0.045f, 0.018f, palette::kJewel);
}
void beltBust(const FighterFrame& f) { f.pen.blob({0.05f, 0.52f}, 0.04f, kMat.gold); }

// ---- bandana: cloth over the top of the head, white dots, a knot behind ----
void bandanaKnot(const FighterFrame& f) {
    drawTail(f.pen, f.head.at(-0.92f, 0.25f), 0.12f, 2, 0.038f, 0.028f, cloth(f.look), f.flow, f.seconds,
             0.3f);
}
void bandanaHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.blob(h.center, r, cloth(f.look));
    f.pen.disc(h.at(0.25f, -0.3f), r * 0.74f, f.look.skin);
    f.pen.disc(h.at(-0.35f, 0.55f), r * 0.12f, kWhite);
    f.pen.disc(h.at(0.2f, 0.72f), r * 0.1f, kWhite);
    face(f.pen, h, false);
}

// ---- horns: two curling horns, tinted by the accent ----
void hornsOnHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    Color horn = mix(kMat.bone, f.look.accent, 0.3f);
    f.pen.stroke(h.at(0.3f, 0.82f), h.at(0.7f, 1.45f), r * 0.36f, horn);
    f.pen.stroke(h.at(0.7f, 1.45f), h.at(1.15f, 1.7f), r * 0.2f, horn);
    f.pen.stroke(h.at(-0.38f, 0.82f), h.at(-0.62f, 1.5f), r * 0.36f, horn);
    f.pen.stroke(h.at(-0.62f, 1.5f), h.at(-0.32f, 1.95f), r * 0.2f, horn);
}

// ---- shield: a round shield on the back arm, rimmed in steel ----
void shieldCarried(const FighterFrame& f, Vec2 at) {
    Color c = luma(f.look.accent) > 0.8f ? f.look.body : f.look.accent;
    f.pen.blob(at, 0.14f, c);
    f.pen.ring(at, 0.14f, 0.026f, kMat.steel);
    f.pen.line(at + Vec2{0, 0.1f}, at - Vec2{0, 0.1f}, 0.02f, withAlpha(kWhite, 0.5f));
    f.pen.blob(at, 0.035f, kMat.gold);
}

// ---- bell: cat ears, and a bell on a collar to go with them ----
void catEars(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r;
    f.pen.block(h.at(-0.5f, 0.8f), {r * 0.4f, r * 0.4f}, h.angle() + 40 * kDeg, f.look.body);
    f.pen.block(h.at(0.3f, 0.88f), {r * 0.4f, r * 0.4f}, h.angle() + 50 * kDeg, f.look.body);
    f.pen.disc(h.at(0.3f, 1.0f), r * 0.18f, palette::kEarPink);
}
void bellCollar(const FighterFrame& f) {
    f.pen.line(f.neck - f.fwd * 0.06f, f.neck + f.fwd * 0.06f, 0.035f, palette::kCollarRed);
    f.pen.blob(f.neck + f.fwd * 0.07f - f.up * 0.04f, 0.055f, kMat.gold);
    f.pen.line(f.neck + f.fwd * 0.045f - f.up * 0.06f, f.neck + f.fwd * 0.095f - f.up * 0.06f, 0.014f,
               kMat.ink);
}

// ---- earrings: gold hoops under dark gathered hair ----
void earringsHair(const FighterFrame& f) {
    f.pen.blob(f.head.at(-0.85f, 0.5f), f.head.r * 0.52f, palette::kDarkHair);
}
void earringsHoop(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    f.pen.ring(h.at(-0.12f, -0.8f), h.r * 0.4f, h.r * 0.14f, kMat.gold);
    f.pen.disc(h.at(-0.12f, -1.2f), h.r * 0.12f, f.look.accent);
}

// ---- axe: a broad steel head on a wooden haft ----
void axeHeld(const Pen& pen, const Limb& arm, const FighterLook& look) {
    const Vec2 hand = arm.end;
    Vec2 d = limbDirection(swingOf(arm.joint, arm.end) + 40), n = perpForward(d);
    Vec2 head = hand + d * 0.36f;
    pen.stroke(hand - d * 0.07f, hand + d * 0.42f, 0.036f, kMat.wood);
    pen.block(head + n * 0.06f, {0.055f, 0.045f}, std::atan2(n.y, n.x), kMat.steelDark);
    pen.blob(head + n * 0.11f, 0.075f, kMat.steel);
    pen.line(head + n * 0.17f + d * 0.05f, head + n * 0.17f - d * 0.05f, 0.014f, kWhite);
    pen.block(head - n * 0.04f, {0.03f, 0.02f}, std::atan2(n.y, n.x), look.accent);
}

// ---- crown: three gold points on a band, a stone in front ----
void crownOnHead(const FighterFrame& f) {
    const HeadFrame& h = f.head;
    const float r = h.r, ang = h.angle();
    f.pen.block(h.at(-0.55f, 1.12f), {r * 0.22f, r * 0.22f}, ang + 45 * kDeg, kMat.gold);
    f.pen.block(h.at(0.0f, 1.26f), {r * 0.25f, r * 0.25f}, ang + 45 * kDeg, kMat.gold);
    f.pen.block(h.at(0.55f, 1.12f), {r * 0.22f, r * 0.22f}, ang + 45 * kDeg, kMat.gold);
    f.pen.block(h.at(0, 0.84f), {r * 0.82f, r * 0.25f}, ang, kMat.gold);
    f.pen.disc(h.at(0, 0.84f), r * 0.14f, f.look.accent);
    f.pen.disc(h.at(0.0f, 1.3f), r * 0.08f, kWhite);
}

} // namespace

Color cloth(const FighterLook& look) {
    Color a = look.accent;
    return luma(a) > 0.8f ? mix(a, look.body, 0.25f) : a;
}

void drawPlainHead(const FighterFrame& f) {
    f.pen.blob(f.head.center, f.head.r, f.look.skin);
    face(f.pen, f.head, false);
}

void drawPlainFist(const Pen& pen, Vec2 at, const FighterLook& look, float radius, bool back) {
    pen.blob(at, radius, back ? shade(look.skin, 0.8f) : look.skin);
}

void drawPlainSash(const FighterFrame& f, Vec2 at) {
    f.pen.line(at - f.fwd * 0.06f, at + f.fwd * 0.06f, 0.032f, f.look.trim);
}

const std::vector<AccessoryDrawing>& accessoryDrawings() {
    // clang-format off
    static const std::vector<AccessoryDrawing> rows = {
        {.name = "scarf",    .trailing = scarfTrailing, .neck = scarfKnot, .bustTrailing = scarfBust},
        {.name = "headband", .headBack = headbandTails, .onHead = headbandBand},
        {.name = "blade",    .held = bladeHeld},
        {.name = "hat",      .onHead = hatOnHead},
        {.name = "cape",     .trailing = capeTrailing, .neck = capeClasp, .bustTrailing = capeBust},
        {.name = "mask",     .headBack = maskTies, .head = maskedHead},
        {.name = "gloves",   .fist = gloveFist, .bustExtra = glovesBust},
        {.name = "staff",    .held = staffHeld},
        {.name = "goggles",  .onHead = gogglesOnHead},
        {.name = "hood",     .headBack = hoodBack, .head = hoodedHead},
        {.name = "feather",  .headBack = featherPlume, .onHead = featherBand},
        {.name = "ribbon",   .headBack = ribbonEnds, .onHead = ribbonBow},
        {.name = "helmet",   .head = helmetedHead},
        {.name = "fan",      .held = fanHeld},
        {.name = "belt",     .waist = beltWaist, .bustExtra = beltBust},
        {.name = "bandana",  .headBack = bandanaKnot, .head = bandanaHead},
        {.name = "horns",    .onHead = hornsOnHead},
        {.name = "shield",   .backHand = shieldCarried},
        {.name = "bell",     .neck = bellCollar, .headBack = catEars},
        {.name = "earrings", .headBack = earringsHair, .onHead = earringsHoop},
        {.name = "axe",      .held = axeHeld},
        {.name = "crown",    .onHead = crownOnHead},
    };
    // clang-format on
    return rows;
}

const AccessoryDrawing* accessoryNamed(std::string_view name) {
    for (const AccessoryDrawing& a : accessoryDrawings())
        if (a.name == name) return &a;
    return nullptr;
}

const AccessoryDrawing& accessoryOf(const FighterLook& look) {
    return look.accessory ? *look.accessory : accessoryDrawings().front();
}

} // namespace game
