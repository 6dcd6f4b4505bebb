#include "presentation/draw/pad_focus_painter.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"

namespace game {

using engine::Color;
using engine::Vec2;

void paintPadFocus(engine::Engine& e, engine::ShapeBatch& batch) {
    const engine::Widget* w = e.padFocus.focused();
    if (!w) return;
    const engine::Box r = w->screenRect();
    const float scale = float(e.input.screenHeight()) / 1080.0f;
    // Real time: the mark breathes on a paused screen too.
    const float breath = 0.5f + 0.5f * float(std::sin(e.time.unscaledTime * 5.0));
    const float margin = (8 + 5 * breath) * scale, band = 8 * scale, rim = 4 * scale;
    const Vec2 lo{r.minX() - margin, r.minY() - margin}, hi{r.maxX() + margin, r.maxY() + margin};
    const float radius = std::fmin(r.half.x, r.half.y) * 0.5f + margin;
    // A dark rim outside the bright band, so the mark stands out on light and dark panels alike.
    const Color shade{0.05f, 0.04f, 0.12f, 0.75f};
    const Color edge{1.0f, 0.97f, 0.55f + 0.3f * breath, 1.0f};
    const Color glow{1.0f, 0.9f, 0.3f, 0.2f + 0.25f * breath};
    batch.addRoundedRect({lo.x - rim - band, lo.y - rim - band}, {hi.x + rim + band, hi.y + rim + band},
                         radius + rim + band, glow, glow, band);
    batch.addRoundedRect({lo.x - rim, lo.y - rim}, {hi.x + rim, hi.y + rim}, radius + rim, shade, shade, rim);
    batch.addRoundedRect(lo, hi, radius, edge, edge, band);
}

} // namespace game
