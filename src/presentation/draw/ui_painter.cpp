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

Color shade(Color c, float amount) { // > 0 towards white, < 0 towards black
    const auto f = [&](float v) { return amount > 0 ? v + (1 - v) * amount : v * (1 + amount); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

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

struct Painter {
    ShapeBatch& batch;
    const FontAtlas* font;
    const UiPainter::PictureHook& hook;
    float scale; // screen pixels per design pixel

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

    void button(const Button& b, const Image* own) const {
        Color color = own ? own->color : kButtonAccent;
        if (!b.interactable) color = disabled(color);
        raised(b.screenRect(), color);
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

    void image(const Image& image, bool toggleOn) const {
        const Box rect = image.screenRect();
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (!(fill > 0) || !(image.color.a > 0)) return;
        if (image.radialFill) {
            // The cool-down's shade: what is still to wait, sweeping clockwise from the top.
            batch.addSector(rect.center, std::min(rect.half.x, rect.half.y), fill, image.color);
            return;
        }
        const std::string& picture = image.picture.name;
        if (!picture.empty()) {
            if (hook && hook(batch, picture, rect)) return;
            if (paintIcon(batch, picture, rect, image.color, toggleOn)) return;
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

    void text(const Text& t) const {
        if (!font || t.text.empty() || !(t.color.a > 0) || !(t.fontSize > 0)) return;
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
        font->addTextInBox(batch, t.text, t.screenRect(), style);
    }

    void object(const GameObject& o) const {
        if (!o.activeInHierarchy()) return;
        const Button* button = nullptr;
        const Toggle* toggle = nullptr;
        for (const auto& c : o.components()) {
            if (const auto* b = dynamic_cast<const Button*>(c.get()); !button && live(b)) button = b;
            if (const auto* t = dynamic_cast<const Toggle*>(c.get()); !toggle && live(t)) toggle = t;
        }
        const Image* own = button || toggle ? buttonImage(o) : nullptr;
        if (button) this->button(*button, own);
        if (toggle) this->toggle(*toggle, own);
        for (const auto& c : o.components())
            if (const auto* i = dynamic_cast<const Image*>(c.get()); live(i) && i != own)
                image(*i, toggle ? toggle->isOn : true);
        for (const auto& c : o.components())
            if (const auto* t = dynamic_cast<const Text*>(c.get()); live(t)) text(*t);
        for (const GameObject* child : o.children()) object(*child);
    }
};

} // namespace

void UiPainter::paint(Engine& engine, ShapeBatch& batch) const {
    const Painter painter{batch, font_, hook_, float(engine.input.screenHeight()) / 1080.0f};
    for (const GameObject* root : engine.roots()) painter.object(*root);
}

} // namespace game
