#include "presentation/draw/tutorial_painter.h"

#include <algorithm>
#include <iterator>

#include "presentation/draw/icon_pen.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kInk{0.12f, 0.1f, 0.16f, 1};
constexpr Color kGlove{1, 0.97f, 0.9f, 1};
constexpr Color kCuff{0.25f, 0.55f, 1, 1};

// A gloved hand pointing straight down, its fingertip at (0, 0); y runs up to 2 (the rect's top).
// Each shape is drawn twice, a dark rim first, so the glove reads over any background.
void hand(const IconPen& p, bool rim) {
    const float g = rim ? 0.09f : 0;
    const Color c = rim ? kInk : kGlove;
    p.roundedRect(-0.62f - g, 1.58f - g, 0.66f + g, 1.96f + g, 0.12f, rim ? kInk : kCuff);
    p.roundedRect(-0.56f - g, 0.72f - g, 0.62f + g, 1.62f + g, 0.32f, c);
    p.line(-0.52f, 1.12f, -0.8f, 0.78f, 0.3f + 2 * g, c); // the thumb
    for (int i = 0; i < 3; ++i)                           // the folded fingers
        p.circle(0.18f + 0.2f * float(i), 0.8f - 0.03f * float(i), 0.19f + g, c);
    p.line(0, 0.14f, 0, 1.0f, 0.36f + 2 * g, c);                                      // the pointing finger
    if (!rim && !p.shadow) p.line(0, 0.3f, 0, 0.42f, 0.12f, {0.85f, 0.78f, 0.7f, 1}); // its nail
}

void pointingHand(const IconPen& p) {
    // Rings round the fingertip: where the tap goes.
    if (!p.shadow) {
        p.circle(0, 0, 0.5f, {1, 1, 1, 0.35f}, 0.07f);
        p.circle(0, 0, 0.28f, {1, 0.9f, 0.4f, 0.55f}, 0.08f);
    }
    hand(p, true);
    hand(p, false);
}

struct Drawing {
    std::string_view name;
    void (*draw)(const IconPen&);
};

constexpr Drawing kDrawings[] = {
    {"tutorial_hand", pointingHand},
};

} // namespace

bool paintTutorialPicture(ShapeBatch& batch, std::string_view picture, Box rect, Color tint) {
    const auto it = std::find_if(std::begin(kDrawings), std::end(kDrawings),
                                 [&](const Drawing& d) { return d.name == picture; });
    if (it == std::end(kDrawings)) return false;
    // Two units of height above the centre: the unit is a quarter of the rect's height.
    const float unit = std::min(rect.half.x, rect.half.y * 0.5f);
    if (!(unit > 0) || !(tint.a > 0)) return true;
    IconPen pen{batch, rect.center, unit, tint, true};
    it->draw(pen);
    pen.shadow = false;
    it->draw(pen);
    return true;
}

} // namespace game
