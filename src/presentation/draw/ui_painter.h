// The screen-space widgets: images (panels, bars, icons, cool-down sweeps), texts, buttons and
// switches, over the battlefield. Objects are drawn in their hierarchy's order, a parent before its
// children; within an object the button or switch first, then its images, then its texts.
// Without a font, texts are skipped.
#pragma once

#include <functional>
#include <string_view>

#include "platform/math.h"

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
    using PictureHook = std::function<bool(engine::ShapeBatch&, std::string_view picture, engine::Box rect)>;

    void setFont(const engine::FontAtlas* font) { font_ = font; }
    void setPictureHook(PictureHook hook) { hook_ = std::move(hook); }

    void paint(engine::Engine& engine, engine::ShapeBatch& batch) const;

private:
    const engine::FontAtlas* font_ = nullptr;
    PictureHook hook_;
};

} // namespace game
