// The screen-space widgets: images (panels, bars, icons, cool-down sweeps), texts, buttons and
// switches, over the battlefield. Objects are drawn in their hierarchy's order, a parent before its
// children; within an object the button or switch first, then its images, then its texts.
// Without a font, texts are skipped.
//
// The HUD's skill, throw and item buttons (hud_buttons.h) are round: a face with the icon inside,
// the cool-down's sweep with a bright edge, a short glow the moment the sweep runs out, a shake
// and a red flash for a refused press (Button::refusedAt, real time) and a badge under the stock
// count.
#pragma once

#include <functional>
#include <string_view>

#include "platform/math.h"
#include "presentation/draw/hud_buttons.h"

namespace engine {
class Engine;
class ShapeBatch;
class FontAtlas;
} // namespace engine

namespace game {

class UiPainter {
public:
    // Pictures the UI painter does not draw itself (fighter portraits) go to this hook; it returns
    // false for a picture it does not know either.
    using PictureHook = std::function<bool(engine::ShapeBatch&, std::string_view picture, engine::Box rect,
                                           engine::Color tint)>;

    void setFont(const engine::FontAtlas* font) { font_ = font; }
    void setPictureHook(PictureHook hook) { hook_ = std::move(hook); }

    // Not const: it remembers, per round button, when its cool-down last ran out (for the glow).
    void paint(engine::Engine& engine, engine::ShapeBatch& batch);

private:
    const engine::FontAtlas* font_ = nullptr;
    PictureHook hook_;
    ReadyWatch ready_;
};

} // namespace game
