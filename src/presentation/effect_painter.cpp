/*
 * Draws a renderer's picture as one circle, in the colour of the picture's name times the
 * renderer's own.
 */
#include "presentation/effect_painter.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/render/shape_batch.h"
#include "presentation/picture_colors.h"

namespace game {

using namespace engine;

bool EffectPainter::paint(PaintContext& context, const Renderer& renderer, Box pixels) const {
    Color color = times(pictureColor(renderer.picture.name), renderer.color);
    // The shorter half keeps the circle inside the box: 30 by 20 gives 20.
    float r = std::min(pixels.half.x, pixels.half.y);
    context.batch.addCircle(pixels.center, r, color);
    return true;
}

void EffectPainter::paintParticles(PaintContext&, const ParticleSystem&) const {}

} // namespace game
