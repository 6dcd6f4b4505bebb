// Screen-space widgets: images, texts, buttons and on/off switches, placed by an anchor on the
// screen's safe area (0..1 from its bottom left) plus an offset and a size in design pixels
// (1920×1080, scaled to the screen's height); a full-screen widget covers the whole screen instead.
// A pointer press goes to the topmost widget under it that takes presses (an interactable button
// or switch, or a widget that blocks taps, such as a panel's backdrop); that widget consumes it,
// so nothing below it and not the game's own tap reading sees it too. Drawing is the renderer's
// business: here is only state.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Input;

class Widget : public Component {
    GAME_COMPONENT(Widget)
public:
    Vec2 anchor{0.5f, 0.5f}; // where on the screen the widget's centre hangs
    Vec2 offset;             // design pixels from the anchor
    Vec2 size{100, 100};     // design pixels
    bool fullScreen = false; // dims, flashes and overlays: the whole screen, whatever its shape
    // The point of the rectangle (0..1 from its bottom left) that stays put when the object's
    // scale shrinks the widget: a health bar scaled in x keeps its left end with {0, 0.5}.
    Vec2 pivot{0.5f, 0.5f};
    // Takes the presses that land on it and does nothing with them: a panel's backdrop, so no
    // button under the panel and no tap of the fight is pressed through it.
    bool blocksTaps = false;

    // The widget's rectangle in screen pixels (origin bottom left), for the current screen.
    Box screenRect() const;
    bool containsScreenPoint(Vec2 p) const;
};

class Image : public Widget {
    GAME_COMPONENT(Image)
public:
    Color color{1, 1, 1, 1};
    PictureRef picture;
    float fillAmount = 1; // 0..1; radial fills sweep clockwise from the top (cool-downs)
    bool radialFill = false;
};

class Text : public Widget {
    GAME_COMPONENT(Text)
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 48; // design pixels
    // "left", "center" or "right"
    std::string align = "center";
    bool bold = false; // the bold face: titles, scores, counts
};

// A press calls `op` on every component of `target` (with `arg`), as a message would.
class Button : public Widget {
    GAME_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<GameObject> target;
    std::string op;
    Arg arg;

    // What a tap on the button does; false when the button is inactive, disabled or not interactable.
    // (In data it is the operation "Press", so a button bound to "Click" never reaches itself.)
    bool Click();

    // A press the game turned down (a skill cooling down, no stock): the painter shakes and flashes
    // the button for a moment from then on. Real time, so it shows during slow motion as well.
    void refuse();
    double refusedAt = -1; // real seconds since start of the last refusal; -1: never

private:
    bool pressing_ = false;
};

// An on/off switch: a press flips isOn, then calls `op` on `target` like a button.
class Toggle : public Widget {
    GAME_COMPONENT(Toggle)
public:
    bool isOn = true;
    bool interactable = true;
    Ref<GameObject> target;
    std::string op;

    bool Click();
    // Sets the state without calling anyone (a screen showing a stored setting).
    void setIsOnWithoutNotify(bool on) { isOn = on; }

private:
    bool pressing_ = false;
};

// The rectangle in screen pixels (origin bottom left) of something placed as widgets are: its
// centre at `anchor` of the safe area (0..1 from its bottom left) plus `offset`, `size` wide and
// high, both in design pixels scaled to the screen's height. Drawing that is not a widget (the
// house advertisements) lays itself out by the same rule.
Box designRect(const Input& input, Vec2 anchor, Vec2 offset, Vec2 size);

// Presses the button or switch on `obj` as a tap on it would; false when it has none that takes it.
bool pressWidgetOn(GameObject& obj);

// The widget a press at screen point `p` goes to: the topmost one under it that takes presses (an
// interactable button or switch, or one that blocks taps); null when none does.
Widget* pressReceiverAt(Engine& engine, Vec2 p);
// Whether a press at the widget's centre would reach it: it is up, takes presses, and no panel
// or other receiver covers it there.
bool pressReaches(Engine& engine, const Widget& widget);

// Step 1 of the frame: a pointer press goes to the topmost widget under it that takes presses (an
// interactable button or switch, or one that blocks taps). Returns true, and marks the press
// consumed in Input, when one took it.
bool dispatchPointerToUi(Engine& engine);

} // namespace engine
