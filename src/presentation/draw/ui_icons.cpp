/*
 * Turns an icon name into shapes in a batch. Each drawing function describes its icon in units
 * measured from the centre, y upwards and reaching to about 1 each way, and knows nothing of
 * pixels. paintIcon finds the function in a table by name, sets up a pen with the rect's centre
 * and scale, and runs the function twice: once for the shadow, once for the colours. A function
 * may therefore skip inner details while the pen is in its shadow pass, but must draw its whole
 * outline in both. Later shapes cover earlier ones, so the order of calls inside a function
 * matters.
 */
#include "presentation/draw/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/shape_batch.h"
#include "presentation/draw/icon_pen.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kWhite{1, 1, 1, 1};

void pause(const IconPen& p) {
    p.line(-0.3f, -0.58f, -0.3f, 0.58f, 0.32f, kWhite);
    p.line(0.3f, -0.58f, 0.3f, 0.58f, 0.32f, kWhite);
}

void coin(const IconPen& p) {
    p.circle(0, 0, 0.95f, {0.7f, 0.42f, 0.05f, 1});
    p.circle(0, 0, 0.8f, {1.0f, 0.78f, 0.2f, 1});
    p.circle(0, 0, 0.62f, {0.86f, 0.56f, 0.08f, 1}, 0.08f);
    p.line(0, -0.3f, 0, 0.3f, 0.18f, {0.82f, 0.52f, 0.06f, 1});
    if (!p.shadow) p.line(-0.5f, 0.2f, -0.24f, 0.5f, 0.12f, {1, 1, 0.9f, 0.7f});
}

// The two lobes overlap at the middle: each is centred 0.37 out with radius 0.43, so it crosses
// the centre line by 0.06. The polygon's top corner at y 0.3 closes the notch under them, and its
// side corners at 0.79 meet the lobes' outer edges at 0.8.
void heart(const IconPen& p) {
    const Color red{0.93f, 0.16f, 0.25f, 1};
    p.circle(-0.37f, 0.24f, 0.43f, red);
    p.circle(0.37f, 0.24f, 0.43f, red);
    const Vec2 tip[] = {{-0.79f, 0.16f}, {0, -0.84f}, {0.79f, 0.16f}, {0, 0.3f}};
    p.polygon(tip, 4, red);
    if (!p.shadow) p.circle(-0.45f, 0.36f, 0.13f, {1, 1, 1, 0.55f});
}

void throwingStar(const IconPen& p) {
    Vec2 points[9];
    points[0] = {0, 0};
    for (int i = 0; i < 8; ++i) {
        // Corners come every 45 degrees starting at 45, with even ones at the long radius. The
        // four tips thus lie on the diagonals and the four notches on the axes.
        const float angle = 3.14159265f / 4 * float(i) + 3.14159265f / 4;
        const float r = i % 2 == 0 ? 0.98f : 0.3f;
        points[1 + i] = {r * std::cos(angle), r * std::sin(angle)};
    }
    // The fan from the centre covers the star; the rim runs round its eight corners only.
    const Color steel{0.8f, 0.84f, 0.9f, 1};
    // The triangles and lines below go straight to the batch, so the colour and every position
    // have to be passed through the pen by hand to follow its tint, place and pass.
    const Color k = p.paint(steel);
    for (int i = 0; i < 8; ++i) {
        // The modulo closes the outline: for i = 7 the edge runs from points[8] back to points[1],
        // skipping the centre in points[0].
        const Vec2 a = points[1 + i], b = points[1 + (i + 1) % 8];
        p.batch.addTriangle(p.at(0, 0), p.at(a.x, a.y), p.at(b.x, b.y), k);
        p.batch.addLine(p.at(a.x, a.y), p.at(b.x, b.y), p.rim(), k);
    }
    if (!p.shadow) {
        // Steps by two to reach the tips only; each glint stops at 0.8 of the way, inside the
        // steel.
        for (int i = 0; i < 8; i += 2)
            p.line(0, 0, points[1 + i].x * 0.8f, points[1 + i].y * 0.8f, 0.06f, {1, 1, 1, 0.5f});
    }
    p.circle(0, 0, 0.17f, {0.22f, 0.24f, 0.3f, 1});
}

// Drawn from the neck down: the stopper overlaps the neck's top, and the round body, reaching up
// to y 0.36, hides the neck's lower end at 0.1.
void potionBottle(const IconPen& p, Color liquid) {
    p.roundedRect(-0.2f, 0.1f, 0.2f, 0.66f, 0.06f, {0.86f, 0.9f, 0.95f, 1});
    p.roundedRect(-0.28f, 0.58f, 0.28f, 0.92f, 0.08f, {0.62f, 0.4f, 0.22f, 1});
    p.circle(0, -0.28f, 0.64f, liquid);
}

void healthPotion(const IconPen& p) {
    potionBottle(p, {0.9f, 0.15f, 0.2f, 1});
    if (p.shadow) return;
    // The cross is centred on y -0.28, the centre of the bottle's body, so the two have to move
    // together.
    p.line(-0.3f, -0.28f, 0.3f, -0.28f, 0.18f, kWhite);
    p.line(0, -0.58f, 0, 0.02f, 0.18f, kWhite);
    p.line(-0.46f, -0.12f, -0.36f, 0.06f, 0.1f, {1, 1, 1, 0.5f});
}

// The triangle's base corners lie 0.59 from the circle's centre, just inside its radius of 0.6, so
// the straight sides run into the curve without a visible corner.
void manaDrop(const IconPen& p) {
    const Color blue{0.22f, 0.52f, 1.0f, 1};
    p.circle(0, -0.3f, 0.6f, blue);
    const Vec2 top[] = {{-0.54f, -0.06f}, {0.54f, -0.06f}, {0, 0.96f}};
    p.polygon(top, 3, blue);
    if (p.shadow) return;
    p.line(-0.3f, -0.42f, -0.3f, -0.16f, 0.13f, {1, 1, 1, 0.6f});
    p.circle(0.12f, -0.58f, 0.09f, {1, 1, 1, 0.35f});
}

// Keeps to the left of x = 0, leaving the right half free for the waves or the cross that its
// callers add.
void speaker(const IconPen& p) {
    p.roundedRect(-0.82f, -0.28f, -0.42f, 0.28f, 0.06f, kWhite);
    const Vec2 cone[] = {{-0.5f, -0.28f}, {-0.02f, -0.66f}, {-0.02f, 0.66f}, {-0.5f, 0.28f}};
    p.polygon(cone, 4, kWhite);
}

void soundOn(const IconPen& p) {
    speaker(p);
    // Arc angles are in degrees, with 0 pointing right and 90 up; both waves share a centre near
    // the cone's mouth, so they stay parallel.
    p.arc(-0.05f, 0, 0.38f, -48, 48, 0.12f, kWhite);
    p.arc(-0.05f, 0, 0.7f, -48, 48, 0.12f, kWhite);
}

void soundOff(const IconPen& p) {
    speaker(p);
    const Color red{1, 0.38f, 0.38f, 1};
    p.line(0.24f, -0.26f, 0.74f, 0.26f, 0.15f, red);
    p.line(0.24f, 0.26f, 0.74f, -0.26f, 0.15f, red);
}

void play(const IconPen& p) {
    const Vec2 triangle[] = {{-0.42f, -0.66f}, {0.72f, 0}, {-0.42f, 0.66f}};
    p.polygon(triangle, 3, kWhite);
}

void closeCross(const IconPen& p) {
    p.line(-0.56f, -0.56f, 0.56f, 0.56f, 0.28f, kWhite);
    p.line(-0.56f, 0.56f, 0.56f, -0.56f, 0.28f, kWhite);
}

void video(const IconPen& p) {
    p.roundedRect(-0.94f, -0.66f, 0.94f, 0.66f, 0.22f, {0.9f, 0.2f, 0.26f, 1});
    if (p.shadow) return;
    // Two rows of four holes, 0.42 apart, along the top and bottom edges of the film strip.
    for (float x : {-0.63f, -0.21f, 0.21f, 0.63f})
        for (float y : {-0.5f, 0.5f})
            p.roundedRect(x - 0.09f, y - 0.07f, x + 0.09f, y + 0.07f, 0.03f, {0.45f, 0.05f, 0.1f, 1});
    const Vec2 triangle[] = {{-0.2f, -0.28f}, {0.3f, 0}, {-0.2f, 0.28f}};
    p.polygon(triangle, 3, kWhite);
}

// ---- the menu's icons ----

void padlock(const IconPen& p) {
    const Color gold{0.98f, 0.78f, 0.25f, 1};
    p.arc(0, 0.12f, 0.42f, 0, 180, 0.16f, {0.85f, 0.87f, 0.92f, 1});
    // The legs start where the half circle ends, at x 0.42 either side, and run to y -0.05, below
    // the body's top at 0.02, so the body drawn next covers their ends.
    p.line(-0.42f, 0.12f, -0.42f, -0.05f, 0.16f, {0.85f, 0.87f, 0.92f, 1});
    p.line(0.42f, 0.12f, 0.42f, -0.05f, 0.16f, {0.85f, 0.87f, 0.92f, 1});
    p.roundedRect(-0.66f, -0.86f, 0.66f, 0.02f, 0.14f, gold);
    if (p.shadow) return;
    p.circle(0, -0.34f, 0.13f, {0.35f, 0.22f, 0.05f, 1});
    p.line(0, -0.4f, 0, -0.64f, 0.1f, {0.35f, 0.22f, 0.05f, 1});
}

void shopBag(const IconPen& p) {
    const Color bag{0.98f, 0.62f, 0.16f, 1};
    p.arc(0, 0.3f, 0.34f, 10, 170, 0.13f, kWhite);
    const Vec2 body[] = {{-0.74f, 0.3f}, {0.74f, 0.3f}, {0.86f, -0.86f}, {-0.86f, -0.86f}};
    p.polygon(body, 4, bag);
    if (!p.shadow) p.circle(0, -0.28f, 0.2f, {1, 0.9f, 0.6f, 1});
}

void gear(const IconPen& p) {
    const Color steel{0.82f, 0.85f, 0.92f, 1};
    for (int i = 0; i < 8; ++i) {
        const float a = 3.14159265f / 4 * float(i);
        // Each tooth starts at 0.5, inside the disc of radius 0.62 drawn after it, so no gap shows
        // at its root.
        p.line(0.5f * std::cos(a), 0.5f * std::sin(a), 0.88f * std::cos(a), 0.88f * std::sin(a), 0.26f,
               steel);
    }
    p.circle(0, 0, 0.62f, steel);
    // The hole is a dark disc painted over the steel, not an opening: the background does not show
    // through.
    p.circle(0, 0, 0.24f, {0.2f, 0.22f, 0.3f, 1});
}

void fighters(const IconPen& p) {
    for (float x : {-0.42f, 0.42f}) {
        p.circle(x, 0.42f, 0.24f, kWhite);
        p.roundedRect(x - 0.3f, -0.8f, x + 0.3f, 0.1f, 0.16f, kWhite);
    }
}

void gift(const IconPen& p) {
    const Color box{0.9f, 0.22f, 0.35f, 1}, ribbon{1, 0.84f, 0.3f, 1};
    p.roundedRect(-0.76f, -0.86f, 0.76f, 0.2f, 0.08f, box);
    p.roundedRect(-0.86f, 0.14f, 0.86f, 0.44f, 0.08f, box);
    p.line(0, -0.86f, 0, 0.44f, 0.2f, ribbon);
    p.circle(-0.22f, 0.6f, 0.2f, ribbon, 0.1f);
    p.circle(0.22f, 0.6f, 0.2f, ribbon, 0.1f);
}

void trophy(const IconPen& p) {
    const Color gold{1, 0.78f, 0.22f, 1};
    p.arc(-0.5f, 0.4f, 0.26f, 90, 270, 0.1f, gold);
    p.arc(0.5f, 0.4f, 0.26f, -90, 90, 0.1f, gold);
    const Vec2 cup[] = {{-0.56f, 0.8f}, {0.56f, 0.8f}, {0.3f, -0.06f}, {-0.3f, -0.06f}};
    p.polygon(cup, 4, gold);
    p.line(0, -0.06f, 0, -0.5f, 0.16f, gold);
    p.roundedRect(-0.44f, -0.86f, 0.44f, -0.56f, 0.08f, gold);
}

void check(const IconPen& p) {
    const Color green{0.3f, 0.86f, 0.42f, 1};
    p.line(-0.62f, 0.02f, -0.18f, -0.46f, 0.26f, green);
    p.line(-0.18f, -0.46f, 0.66f, 0.56f, 0.26f, green);
}

void pointer(const IconPen& p) { // a hand-drawn arrow pointing down, for the first-run guide
    const Color yellow{1, 0.86f, 0.2f, 1};
    // The shaft runs 0.1 past the base of the head, so the two join without a seam; the sideways
    // arrows do the same.
    p.line(0, 0.9f, 0, -0.2f, 0.34f, yellow);
    const Vec2 head[] = {{-0.62f, -0.1f}, {0.62f, -0.1f}, {0, -0.92f}};
    p.polygon(head, 3, yellow);
}

void pointerRight(const IconPen& p) {
    const Color yellow{1, 0.86f, 0.2f, 1};
    p.line(-0.9f, 0, 0.2f, 0, 0.34f, yellow);
    const Vec2 head[] = {{0.1f, 0.62f}, {0.92f, 0}, {0.1f, -0.62f}};
    p.polygon(head, 3, yellow);
}

void pointerLeft(const IconPen& p) {
    const Color yellow{1, 0.86f, 0.2f, 1};
    p.line(0.9f, 0, -0.2f, 0, 0.34f, yellow);
    const Vec2 head[] = {{-0.1f, -0.62f}, {-0.92f, 0}, {-0.1f, 0.62f}};
    p.polygon(head, 3, yellow);
}

struct Icon {
    std::string_view name;
    void (*draw)(const IconPen&);
};

// Searched from the top by exact name. An icon can be drawn only if it is listed here;
// "icon_sound" is absent because paintIcon first replaces it with one of the two sound entries.
constexpr Icon kIcons[] = {
    {"icon_pause", pause},
    {"icon_coin", coin},
    {"icon_heart", heart},
    {"icon_weapon", throwingStar},
    {"icon_health_item", healthPotion},
    {"icon_mana_item", manaDrop},
    {"icon_sound_on", soundOn},
    {"icon_sound_off", soundOff},
    {"icon_play", play},
    {"icon_close", closeCross},
    {"icon_video", video},
    {"icon_lock", padlock},
    {"icon_shop", shopBag},
    {"icon_settings", gear},
    {"icon_fighters", fighters},
    {"icon_gift", gift},
    {"icon_trophy", trophy},
    {"icon_check", check},
    {"icon_pointer", pointer},
    {"icon_pointer_right", pointerRight},
    {"icon_pointer_left", pointerLeft},
};

} // namespace

bool paintIcon(ShapeBatch& batch, std::string_view name, Box rect, Color tint, bool on) {
    if (name == "icon_sound") name = on ? "icon_sound_on" : "icon_sound_off";
    const auto it =
        std::find_if(std::begin(kIcons), std::end(kIcons), [&](const Icon& i) { return i.name == name; });
    // UiPainter relies on this false: it then goes on to draw the image as a plain panel.
    if (it == std::end(kIcons)) return false;
    // Half the shorter side becomes one unit. A rect with halves 40 by 30 gives 30 pixels, so the
    // coin's 0.95 radius comes out at 28.5.
    const float unit = std::min(rect.half.x, rect.half.y);
    // A known icon with no size or no opacity still counts as handled, otherwise the caller would
    // draw something else in its place. The negated tests also catch NaN.
    if (!(unit > 0) || !(tint.a > 0)) return true;
    IconPen pen{batch, rect.center, unit, tint, true};
    it->draw(pen);
    // The shadow has to go down first, since the coloured pass is laid over it with the same pen.
    pen.shadow = false;
    it->draw(pen);
    return true;
}

} // namespace game
