/*
 * Places widgets on the screen, decides which one a pointer press belongs to, and turns that press
 * into a message. dispatchPointerToUi takes the press from Input, pressReceiverAt searches the
 * collected widgets from last to first, and the winner's Click sends its op to its target;
 * pressWidgetOn enters the same Click without a pointer. Hit tests go through screenRect, which
 * works the rectangle out afresh from the current screen and scale, so nothing has to be refreshed
 * when either changes.
 */
#include "platform/ui.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

void Widget::describe(TypeBuilder<Widget>& t) {
    t.base<Component>()
        .field("anchor", &Widget::anchor)
        .field("offset", &Widget::offset)
        .field("size", &Widget::size)
        .field("fullScreen", &Widget::fullScreen)
        .field("pivot", &Widget::pivot)
        .field("blocksTaps", &Widget::blocksTaps);
}

void Image::describe(TypeBuilder<Image>& t) {
    t.base<Widget>()
        .field("color", &Image::color)
        .field("picture", &Image::picture)
        .field("fillAmount", &Image::fillAmount)
        .field("radialFill", &Image::radialFill);
}

void Text::describe(TypeBuilder<Text>& t) {
    t.base<Widget>()
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("align", &Text::align)
        .field("bold", &Text::bold);
}

// refusedAt and pressing_ are not registered, so this table gives no access to them by name.
void Button::describe(TypeBuilder<Button>& t) {
    t.base<Widget>()
        .field("interactable", &Button::interactable)
        .field("target", &Button::target)
        .field("op", &Button::op)
        .field("arg", &Button::arg)
        .op("Press", &Button::Click)
        .op("Refuse", &Button::refuse);
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    // There is no arg to register here: Click sends the new isOn in its place.
    t.base<Widget>()
        .field("isOn", &Toggle::isOn)
        .field("interactable", &Toggle::interactable)
        .field("target", &Toggle::target)
        .field("op", &Toggle::op)
        .op("Press", &Toggle::Click);
}

Box Widget::screenRect() const {
    const Input& in = engine().input;
    // Returns before anchor, offset, size, pivot or scale are read, so none of them affects a
    // full-screen widget.
    if (fullScreen) {
        Vec2 half{float(in.screenWidth()) / 2, float(in.screenHeight()) / 2};
        return {half, half};
    }
    Box placed = designRect(in, anchor, offset, size);
    Vec2 c = placed.center, half = placed.half;
    // The object's scale (a bar's fill, a cover) shrinks the rectangle towards its pivot.
    Vec3 s = transform().lossyScale();
    if (s.x != 1 || s.y != 1) {
        // Example: pivot.x 0, centre 500, half width 100, scale 0.3. The fixed point is 500 - 100
        // = 400, the half width becomes 30 and the centre 430, so the left edge stays at 400.
        Vec2 fixed{c.x + (pivot.x * 2 - 1) * half.x, c.y + (pivot.y * 2 - 1) * half.y};
        // A mirrored object has a negative scale; without abs the half size would turn negative
        // and no point could lie inside. The centre below needs this new half.
        half = {half.x * std::abs(s.x), half.y * std::abs(s.y)};
        c = {fixed.x - (pivot.x * 2 - 1) * half.x, fixed.y - (pivot.y * 2 - 1) * half.y};
    }
    return {c, half};
}

// The scale comes from the whole screen's height, not the safe area's, so a smaller safe area
// moves widgets without resizing them. On a 1280×720 screen that is all safe, the scale is 2/3:
// anchor.x 0.5, offset.x 30 and size.x 300 give centre 640 + 20 = 660 and half width 100.
Box designRect(const Input& in, Vec2 anchor, Vec2 offset, Vec2 size) {
    const float scale = float(in.screenHeight()) / 1080.0f;
    const Box safe = in.safeArea();
    return {{safe.minX() + anchor.x * 2 * safe.half.x + offset.x * scale,
             safe.minY() + anchor.y * 2 * safe.half.y + offset.y * scale},
            {size.x * scale / 2, size.y * scale / 2}};
}

bool Widget::containsScreenPoint(Vec2 p) const {
    Box r = screenRect();
    return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY();
}

namespace {
void send(Component& from, const Ref<GameObject>& target, const std::string& op, const Arg& arg) {
    // An empty op means nothing is wired up and passes silently; a lost target or an op nobody
    // takes is logged.
    if (op.empty()) return;
    GameObject* t = target.get();
    if (!t) {
        from.engine().log(from.gameObject().path() + ": its target is gone; \"" + op + "\" not sent");
        return;
    }
    if (from.engine().sendMessage(*t, op, arg) == 0)
        from.engine().log(from.gameObject().path() + ": nothing on " + t->path() + " takes \"" + op + "\"");
}
} // namespace

namespace {
// A press that comes back to its own widget (data binding a widget to itself) is dropped.
struct PressGuard {
    bool& flag;
    // True for the guard that raised the flag; a nested one must not lower it while the outer
    // press is still running.
    bool entered;
    explicit PressGuard(bool& f) : flag(f), entered(!f) { flag = true; }
    ~PressGuard() {
        if (entered) flag = false;
    }
};
} // namespace

// True means the press was accepted, not that a message arrived: an empty op or a lost target
// still returns true.
bool Button::Click() {
    if (!interactable || !isActiveAndEnabled() || pressing_) return false;
    PressGuard guard(pressing_);
    send(*this, target, op, arg);
    return true;
}

void Button::refuse() { refusedAt = engine().time.unscaledTime; }

bool Toggle::Click() {
    if (!interactable || !isActiveAndEnabled() || pressing_) return false;
    PressGuard guard(pressing_);
    // Flipped before sending, so a receiver that reads isOn sees the same value as the argument.
    isOn = !isOn;
    send(*this, target, op, Arg(isOn));
    return true;
}

// A Button wins over a Toggle on the same object, even when its Click returns false. Covering
// panels are not considered here; pressReaches answers that.
bool pressWidgetOn(GameObject& obj) {
    if (auto* b = obj.GetComponent<Button>()) return b->Click();
    if (auto* t = obj.GetComponent<Toggle>()) return t->Click();
    return false;
}

namespace {
// A button that is not interactable is no receiver, so the press falls through to what lies below
// unless blocksTaps is set.
Button* interactableButton(Widget* w) {
    auto* b = dynamic_cast<Button*>(w);
    return b && b->interactable ? b : nullptr;
}
Toggle* interactableToggle(Widget* w) {
    auto* t = dynamic_cast<Toggle*>(w);
    return t && t->interactable ? t : nullptr;
}
bool takesPresses(Widget* w) { return interactableButton(w) || interactableToggle(w) || w->blocksTaps; }
} // namespace

Widget* pressReceiverAt(Engine& engine, Vec2 p) {
    // The last made is drawn on top, so it is asked first.
    // Kept from press to press, so a tap allocates nothing once the screen's widgets have been
    // counted (the engine runs on one thread, and a click returns before the next press is looked at).
    static std::vector<Widget*> widgets;
    widgets.clear();
    for (GameObject* r : engine.roots()) r->appendComponentsInChildren<Widget>(widgets, false);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* w = *it;
        if (w->isActiveAndEnabled() && w->containsScreenPoint(p) && takesPresses(w)) return w;
    }
    return nullptr;
}

// Tests the centre alone: a widget covered there but free at its edges counts as not reached.
bool pressReaches(Engine& engine, const Widget& widget) {
    return widget.isActiveAndEnabled() && pressReceiverAt(engine, widget.screenRect().center) == &widget;
}

bool dispatchPointerToUi(Engine& engine) {
    if (!engine.input.pointerDown()) return false;
    Widget* w = pressReceiverAt(engine, engine.input.pointerPosition());
    if (!w) return false;
    // A switched-off button or toggle with blocksTaps set ends up here as a backdrop too.
    bool taken = true; // a backdrop takes the press and does nothing with it
    if (Button* b = interactableButton(w))
        taken = b->Click();
    else if (Toggle* t = interactableToggle(w))
        taken = t->Click();
    // The topmost receiver has the press, whatever it did with it.
    engine.input.consumePointer();
    // False can also mean that Click turned the press down; the press is consumed all the same.
    return taken;
}

} // namespace engine
