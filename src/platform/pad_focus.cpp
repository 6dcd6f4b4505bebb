#include "platform/pad_focus.h"

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace engine {

namespace {

// Every button or switch a press at its centre would reach, with that centre on the screen.
// Kept from call to call: moving the focus allocates nothing once the screen has been counted.
const std::vector<Widget*>& reachableButtons(Engine& e) {
    static std::vector<Widget*> widgets, out;
    widgets.clear();
    out.clear();
    for (GameObject* r : e.roots()) r->appendComponentsInChildren<Widget>(widgets, false);
    const float width = float(e.input.screenWidth()), height = float(e.input.screenHeight());
    for (Widget* w : widgets) {
        if (!dynamic_cast<Button*>(w) && !dynamic_cast<Toggle*>(w)) continue;
        const Vec2 c = w->screenRect().center;
        const bool onScreen = c.x >= 0 && c.x <= width && c.y >= 0 && c.y <= height;
        if (onScreen && pressReaches(e, *w)) out.push_back(w);
    }
    return out;
}

struct Direction {
    PadButton button;
    Vec2 way;
};
constexpr Direction kDirections[] = {{PadButton::Up, {0, 1}},
                                     {PadButton::Down, {0, -1}},
                                     {PadButton::Left, {-1, 0}},
                                     {PadButton::Right, {1, 0}}};

bool anyNavigationPress(const Input& in) {
    for (const Direction& d : kDirections)
        if (in.padPressedOrRepeated(d.button)) return true;
    return in.padPressed(PadButton::A);
}

} // namespace

void PadFocus::hide() { shown_ = false; }

void PadFocus::navigate(Engine& e) {
    Input& in = e.input;
    // A touch or a click: the player has left the pad, and the mark would only be in the way.
    if (in.pointerDown()) return hide();
    if (in.padPressed(PadButton::B) || in.padPressed(PadButton::Back)) in.pressKey(Key::Escape);
    if (!shown_) {
        // The first press only shows where the pad stands: nothing is pressed blind.
        if (!anyNavigationPress(in)) return;
        shown_ = true;
        keepFocusOnScreen(e);
        return;
    }
    if (!keepFocusOnScreen(e)) return;
    for (const Direction& d : kDirections)
        if (in.padPressedOrRepeated(d.button)) moveFocus(e, d.way);
    if (in.padPressed(PadButton::A))
        if (Widget* w = focused_.get()) in.pressPointerAtScreenPoint(w->screenRect().center);
}

bool PadFocus::keepFocusOnScreen(Engine& e) {
    if (Widget* w = focused_.get(); w && pressReaches(e, *w)) return true;
    // The button went (its panel closed, another covered it): the one nearest the screen's middle
    // takes the mark, where a new panel's first choice usually sits.
    const Vec2 middle{float(e.input.screenWidth()) * 0.5f, float(e.input.screenHeight()) * 0.5f};
    Widget* best = nullptr;
    float bestDistance = 0;
    for (Widget* w : reachableButtons(e)) {
        const float d = (w->screenRect().center - middle).length();
        if (!best || d < bestDistance) best = w, bestDistance = d;
    }
    focusOn(e, best);
    return best != nullptr;
}

void PadFocus::moveFocus(Engine& e, Vec2 way) {
    Widget* from = focused_.get();
    if (!from) return;
    const Vec2 c = from->screenRect().center;
    Widget* best = nullptr;
    float bestScore = 0;
    for (Widget* w : reachableButtons(e)) {
        if (w == from) continue;
        const Vec2 v = w->screenRect().center - c;
        const float along = v.x * way.x + v.y * way.y;
        if (along < 1) continue;
        // Straight ahead beats nearer but off to the side: a row or a column reads as one.
        const float across = std::fabs(v.x * way.y - v.y * way.x);
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = w, bestScore = score;
    }
    if (best) focusOn(e, best);
}

void PadFocus::focusOn(Engine& e, Widget* w) {
    if (w == focused_.get()) return;
    focused_ = w;
    if (w && e.tracing()) e.traceLine("padFocus").path("object", w->gameObject());
}

} // namespace engine
