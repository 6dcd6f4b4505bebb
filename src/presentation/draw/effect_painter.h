// Sparks, slashes, dust, the miss marker, pickups: the short-lived things of a match, drawn from
// their picture's name and their age alone (no state of their own between frames). A burst's
// directions come from a hash of its object's id, so the same effect at the same age draws the
// same shapes; everything has faded out by its particles' startLifetime.
#pragma once

#include <cstdint>

#include "platform/math.h"
#include "presentation/draw/paint_context.h"

namespace engine {
class ParticleSystem;
class Renderer;
} // namespace engine

namespace game {

class EffectPainter {
public:
    // Draws a renderer's picture inside `pixels`. False when the picture is none of the effects,
    // pickups or markers above; it is then drawn as a plain dot in its name's colour.
    bool paint(PaintContext& context, const engine::Renderer& renderer, engine::Box pixels) const;
    // A particle burst around its object's position, in world scale.
    void paintParticles(PaintContext& context, const engine::ParticleSystem& particles) const;
};

} // namespace game
