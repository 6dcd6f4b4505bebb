// Sparks, slashes, dust, the miss marker, pickups: the short-lived things of a match, drawn from
// their picture's name and their age alone (no state of their own between frames).
#pragma once

#include "platform/math.h"
#include "presentation/paint_context.h"

namespace engine {
class ParticleSystem;
class Renderer;
} // namespace engine

namespace game {

class EffectPainter {
public:
    // Draws a renderer's picture inside `pixels`; false when the picture is not one of these.
    bool paint(PaintContext& context, const engine::Renderer& renderer, engine::Box pixels) const;
    // A particle burst around its object's position.
    void paintParticles(PaintContext& context, const engine::ParticleSystem& particles) const;
};

} // namespace game
