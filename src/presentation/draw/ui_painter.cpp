#include "presentation/draw/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/font_atlas.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"
#include "presentation/draw/ui_icons.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kButtonAccent{1.0f, 0.6f, 0.12f, 1};
constexpr Color kToggleOn{0.22f, 0.72f, 0.36f, 1};
constexpr Color kToggleOff{0.4f, 0.42f, 0.48f, 1};
constexpr Color kRoundFace{0.17f, 0.2f, 0.28f, 1}; // a HUD button's face when its data gives none
constexpr Color kRefusalRed{1.0f, 0.18f, 0.16f, 1};
constexpr Color kReadyGlow{1.0f, 0.93f, 0.62f, 1};

Color shade(Color c, float amount) { // > 0 towards white, < 0 towards black
    const auto f = [&](float v) { return amount > 0 ? v + (1 - v) * amount : v * (1 + amount); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Greyed and darkened: a button that cannot be pressed now.
Color disabled(Color c) {
    const float grey = luminance(c);
    const auto f = [&](float v) { return (grey + (v - grey) * 0.3f) * 0.62f; };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

template <class T> bool live(const T* c) { return c && c->isActiveAndEnabled(); }

// The image a button takes its colour from: a plain one on the same object (not an icon, a bar or
// a cool-down's sweep, which are drawn over the button).
const Image* buttonImage(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* image = dynamic_cast<const Image*>(c.get());
            live(image) && image->picture.empty() && !image->radialFill && image->fillAmount >= 1)
            return image;
    return nullptr;
}

Box moved(Box b, Vec2 shift) { return {b.center + shift, b.half}; }

// What a parent hands down to its children: a shaking button moves its icon, sweep and count with
// it, a button that cannot be pressed dims them, and a count on a round button sits on a badge.
struct Frame {
    Vec2 shift;
    float dim = 1;
    bool onRoundButton = false;
    float faceRadius = 0; // pixels, on a round button: its icon stays inside the face's rim
};

// The fill of a round button's sweep (its first radial child image); 0 when it has none showing.
float sweepFill(const GameObject& o) {
    for (const GameObject* child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        if (const auto* image = child->GetComponent<Image>(); live(image) && image->radialFill)
            return std::clamp(image->fillAmount, 0.0f, 1.0f);
    }
    return 0;
}

// Where a round button's child is drawn: its icon and anything else first, the cool-down's sweep
// over them, the stock count on top.
int roundButtonLayer(const GameObject& child) {
    if (const auto* image = child.GetComponent<Image>(); image && image->radialFill) return 1;
    if (child.GetComponent<Text>()) return 2;
    return 0;
}

struct Painter {
    ShapeBatch& batch;
    const FontAtlas* font;
    const UiPainter::PictureHook& hook;
    float scale; // screen pixels per design pixel
    ReadyWatch& ready;
    double now; // real seconds: refusals and glows move during slow motion and pauses

    // A panel or bar: round corners, lighter at the top, a faint light rim.
    void panel(Box rect, Color color) const {
        const Vec2 min{rect.minX(), rect.minY()}, max{rect.maxX(), rect.maxY()};
        const float side = std::min(max.x - min.x, max.y - min.y);
        if (!(side > 0) || !(color.a > 0)) return;
        const float radius = std::min(side * 0.18f, 28 * scale);
        batch.addRoundedRect(min, max, radius, shade(color, -0.12f), shade(color, 0.1f));
        if (side > 12 * scale)
            batch.addRoundedRect(min, max, radius, withAlpha(shade(color, 0.45f), color.a * 0.35f),
                                 withAlpha(shade(color, 0.6f), color.a * 0.5f), std::max(1.5f, 2 * scale));
    }

    // A raised button: a soft shadow, a darker lip below the face, the face lit from above, a
    // glossy top half and a light rim.
    void raised(Box rect, Color color) const {
        const Vec2 min{rect.minX(), rect.minY()}, max{rect.maxX(), rect.maxY()};
        const float side = std::min(max.x - min.x, max.y - min.y);
        if (!(side > 0) || !(color.a > 0)) return;
        const float radius = std::min(side * 0.28f, 40 * scale);
        const float lip = std::max(3.0f, 0.07f * (max.y - min.y));
        const float a = color.a;
        batch.addRoundedRect(min + Vec2{-1, -lip * 0.6f}, max + Vec2{1, -lip}, radius, {0, 0, 0, 0.3f * a},
                             {0, 0, 0, 0.1f * a});
        batch.addRoundedRect(min, max - Vec2{0, lip}, radius, shade(color, -0.55f), shade(color, -0.4f));
        const Vec2 faceMin = min + Vec2{0, lip};
        batch.addRoundedRect(faceMin, max, radius, shade(color, -0.12f), shade(color, 0.22f));
        const float inset = std::max(2.0f, 0.06f * side);
        const Vec2 glossMin{faceMin.x + inset, (faceMin.y + max.y) * 0.5f};
        batch.addRoundedRect(glossMin, max - Vec2{inset, inset}, std::max(0.0f, radius - inset),
                             {1, 1, 1, 0.04f * a}, {1, 1, 1, 0.2f * a});
        batch.addRoundedRect(faceMin, max, radius, withAlpha(shade(color, 0.5f), 0.3f * a),
                             withAlpha(shade(color, 0.7f), 0.55f * a), std::max(1.5f, 2 * scale));
    }

    // Any other button shakes and flashes red in the same way when a press is turned down.
    Frame button(const Button& b, const Image* own, Frame frame) const {
        Color color = own ? own->color : kButtonAccent;
        if (!b.interactable) color = disabled(color);
        const Refusal refusal = refusalAt(b.refusedAt >= 0 ? float(now - b.refusedAt) : -1);
        Box rect = b.screenRect();
        frame.shift.x += refusal.shift * std::min(rect.half.x, rect.half.y);
        rect = moved(rect, frame.shift);
        raised(rect, color);
        if (refusal.flash > 0) {
            const Color red = withAlpha(kRefusalRed, 0.5f * refusal.flash);
            const float radius = std::min(std::min(rect.half.x, rect.half.y) * 0.56f, 40 * scale);
            batch.addRoundedRect({rect.minX(), rect.minY()}, {rect.maxX(), rect.maxY()}, radius, red, red);
        }
        return frame;
    }

    // A switch reads as a button that is lit (its colour, a green light) or dark (grey, light out).
    void toggle(const Toggle& t, const Image* own) const {
        Color color = t.isOn ? (own ? own->color : kToggleOn) : kToggleOff;
        if (!t.interactable) color = disabled(color);
        const Box rect = t.screenRect();
        raised(rect, color);
        const float side = std::min(rect.half.x, rect.half.y) * 2;
        const float r = std::max(3.0f, side * 0.075f);
        const Vec2 light{rect.maxX() - side * 0.17f, rect.maxY() - side * 0.17f};
        batch.addCircle(light, r + 1.5f, {0, 0, 0, 0.45f * color.a});
        if (t.isOn) {
            batch.addCircle(light, r * 2.2f, {0.6f, 1, 0.5f, 0.25f * color.a});
            batch.addCircle(light, r, {0.75f, 1, 0.55f, color.a});
        } else {
            batch.addCircle(light, r, {0.16f, 0.17f, 0.2f, color.a});
        }
    }

    // The cool-down's shade: what is still to wait, sweeping clockwise from the top, with a thin
    // bright rim along its moving edge so the sweep reads at a glance over any icon.
    void sweep(Box rect, float fill, Color color) const {
        const float r = std::min(rect.half.x, rect.half.y);
        batch.addSector(rect.center, r, fill, color);
        if (fill >= 1) return;
        const float angle = fill * 2 * 3.14159265f;
        const Vec2 edge = rect.center + Vec2{std::sin(angle), std::cos(angle)} * (r * 0.97f);
        const float w = std::max(1.5f, 3 * scale);
        batch.addLine(rect.center, edge, w, {1, 1, 1, 0.75f});
        batch.addCircle(edge, w * 1.6f, {1, 0.97f, 0.85f, 0.9f});
    }

    void image(const Image& image, bool toggleOn, const Frame& frame) const {
        const Box rect = moved(image.screenRect(), frame.shift);
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (!(fill > 0) || !(image.color.a > 0)) return;
        if (image.radialFill) return sweep(rect, fill, image.color);
        const Color tint = {image.color.r * frame.dim, image.color.g * frame.dim, image.color.b * frame.dim,
                            image.color.a};
        const std::string& picture = image.picture.name;
        if (!picture.empty()) {
            Box icon = rect;
            if (frame.onRoundButton) // an icon sized as its button would cover the rim
                icon.half = {std::min(icon.half.x, frame.faceRadius * 0.74f),
                             std::min(icon.half.y, frame.faceRadius * 0.74f)};
            if (hook && hook(batch, picture, icon, tint)) return;
            if (paintIcon(batch, picture, icon, tint, toggleOn)) return;
        }
        if (image.fullScreen) {
            batch.addRect({rect.minX(), rect.minY()}, {rect.maxX(), rect.maxY()}, image.color);
            return;
        }
        Box shown = rect;
        if (fill < 1) { // a bar: it empties towards its left end
            shown.half.x = rect.half.x * fill;
            shown.center.x = rect.minX() + shown.half.x;
        }
        panel(shown, image.color);
    }

    // A stock count on a round button sits on a dark pill, so it reads at thumb size over the icon;
    // an empty stock's pill is rimmed red.
    void badge(const Text& t, Box rect) const {
        const float h = std::min(rect.half.y * 2, t.fontSize * scale * 1.15f);
        const float w = std::min(rect.half.x * 2, std::max(h, h * (0.3f + 0.58f * float(t.text.size()))));
        const Vec2 min{rect.center.x - w / 2, rect.center.y - h / 2},
            max{rect.center.x + w / 2, rect.center.y + h / 2};
        const bool empty = t.text == "0";
        batch.addRoundedRect(min - Vec2{0, 2 * scale}, max - Vec2{0, 2 * scale}, h / 2, {0, 0, 0, 0.35f},
                             {0, 0, 0, 0.35f});
        batch.addRoundedRect(min, max, h / 2, {0.05f, 0.06f, 0.09f, 0.92f}, {0.14f, 0.15f, 0.2f, 0.92f});
        const Color rim = empty ? kRefusalRed : Color{1, 1, 1, 0.55f};
        batch.addRoundedRect(min, max, h / 2, rim, rim, std::max(1.5f, 2 * scale));
    }

    void text(const Text& t, const Frame& frame) const {
        if (!font || t.text.empty() || !(t.color.a > 0) || !(t.fontSize > 0)) return;
        const Box rect = moved(t.screenRect(), frame.shift);
        if (frame.onRoundButton && t.gameObject().name == "Count") badge(t, rect);
        TextStyle style;
        style.pixelSize = t.fontSize * scale;
        style.color = t.color;
        style.face = t.bold ? FontFace::Bold : FontFace::Regular;
        style.align = t.align == "left"    ? TextAlign::Left
                      : t.align == "right" ? TextAlign::Right
                                           : TextAlign::Center;
        // Light letters get a dark halo against a bright sky, dark ones (the colours some
        // backgrounds pick) a faint light one against a dark patch or a dimmed screen.
        if (luminance(t.color) > 0.45f)
            style.halo = {0.02f, 0.02f, 0.06f, 0.6f * t.color.a};
        else
            style.halo = {1, 1, 0.96f, 0.4f * t.color.a};
        font->addTextInBox(batch, t.text, rect, style);
    }

    // A HUD button: a round face with a dark rim, lit from above, a gloss on its top half; the
    // refusal's red over it and the ready glow round it. Returns what its children inherit.
    Frame roundButton(const GameObject& o, const Button& b, const Image* own, Frame frame) const {
        const Refusal refusal = refusalAt(b.refusedAt >= 0 ? float(now - b.refusedAt) : -1);
        Box rect = b.screenRect();
        const float r = std::min(rect.half.x, rect.half.y);
        frame.shift.x += refusal.shift * r;
        rect = moved(rect, frame.shift);
        const Vec2 c = rect.center;
        // The data's own colour only tints the face: it stays dark, so every icon reads on it.
        Color face = own ? withAlpha(mix(kRoundFace, own->color, 0.3f), own->color.a) : kRoundFace;
        if (!b.interactable) face = disabled(face);
        const float a = face.a;
        batch.addCircle(c - Vec2{0, r * 0.06f}, r * 1.02f, {0, 0, 0, 0.35f * a});
        batch.addCircle(c, r, {0.04f, 0.05f, 0.08f, 0.95f * a});
        batch.addCircle(c, r * 0.9f, shade(face, -0.2f));
        batch.addCircle(c + Vec2{0, r * 0.1f}, r * 0.78f, shade(face, 0.08f));
        batch.addCircle(c + Vec2{0, r * 0.42f}, r * 0.42f, {1, 1, 1, 0.07f * a});
        batch.addCircle(c, r * 0.9f, withAlpha(shade(face, 0.6f), 0.5f * a), std::max(1.5f, 2 * scale));

        const double readyAt = ready.readyAt(b, sweepFill(o), now);
        if (readyAt >= 0 && now - readyAt < kReadyGlowSeconds) {
            const float k = float(now - readyAt) / kReadyGlowSeconds, fade = (1 - k) * (1 - k);
            batch.addCircle(c, r * 0.9f, withAlpha(kReadyGlow, 0.35f * fade));
            batch.addCircle(c, r * (1.0f + 0.4f * k), withAlpha(kReadyGlow, 0.9f * fade),
                            std::max(2.0f, r * 0.12f * (1 - k)));
        }
        if (refusal.flash > 0) {
            batch.addCircle(c, r * 0.92f, withAlpha(kRefusalRed, 0.5f * refusal.flash));
            batch.addCircle(c, r, withAlpha(kRefusalRed, refusal.flash), std::max(2.0f, r * 0.1f));
        }
        if (!b.interactable) frame.dim *= 0.55f;
        frame.onRoundButton = true;
        frame.faceRadius = r;
        return frame;
    }

    void object(const GameObject& o, Frame frame) const {
        if (!o.activeInHierarchy()) return;
        const Button* button = nullptr;
        const Toggle* toggle = nullptr;
        for (const auto& c : o.components()) {
            if (const auto* b = dynamic_cast<const Button*>(c.get()); !button && live(b)) button = b;
            if (const auto* t = dynamic_cast<const Toggle*>(c.get()); !toggle && live(t)) toggle = t;
        }
        const Image* own = button || toggle ? buttonImage(o) : nullptr;
        const bool round = button && isRoundButton(o);
        if (round)
            frame = roundButton(o, *button, own, frame);
        else if (button)
            frame = this->button(*button, own, frame);
        if (toggle) this->toggle(*toggle, own);
        for (const auto& c : o.components())
            if (const auto* i = dynamic_cast<const Image*>(c.get()); live(i) && i != own)
                image(*i, toggle ? toggle->isOn : true, frame);
        for (const auto& c : o.components())
            if (const auto* t = dynamic_cast<const Text*>(c.get()); live(t)) text(*t, frame);
        if (!round) {
            for (const GameObject* child : o.children()) object(*child, frame);
            return;
        }
        // The sweep goes over the icon whichever child the data lists first, and the count over both.
        for (int layer = 0; layer < 3; ++layer)
            for (const GameObject* child : o.children())
                if (roundButtonLayer(*child) == layer) object(*child, frame);
    }
};

} // namespace

void UiPainter::paint(Engine& engine, ShapeBatch& batch) {
    const Painter painter{
        batch, font_, hook_, float(engine.input.screenHeight()) / 1080.0f, ready_, engine.time.unscaledTime};
    for (const GameObject* root : engine.roots()) painter.object(*root, {});
}

} // namespace game
