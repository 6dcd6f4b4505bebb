/*
 * Fills the screen with the sky gradient and draws a background piece as a dark silhouette of its
 * tinted picture colour, both into the batch of the caller's context. The sky covers the full
 * view, so it has to come before the pieces.
 */
#include "presentation/scenery_painter.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "presentation/picture_colors.h"

namespace game {

using namespace engine;

namespace {
constexpr Color kSkyTop{0.11f, 0.16f, 0.32f, 1};
constexpr Color kSkyBottom{0.55f, 0.70f, 0.86f, 1};
} // namespace

void SceneryPainter::paintSky(PaintContext& context, std::string_view) const {
    Vec2 size = context.batch.viewSize();
    context.batch.addVerticalGradient({0, 0}, size, kSkyBottom, kSkyTop);
}

void SceneryPainter::paintPiece(PaintContext& context, const Renderer& piece, Box pixels) const {
    Color color = times(pictureColor(piece.picture.name), piece.color);
    context.batch.addVerticalGradient({pixels.minX(), pixels.minY()}, {pixels.maxX(), pixels.maxY()},
                                      scaled(color, 0.3f), scaled(color, 0.55f));
}

} // namespace game
