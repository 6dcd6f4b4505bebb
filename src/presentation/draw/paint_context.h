// What every painter of the frame shares: the batch, the world-to-pixel mapping of the main camera
// and the clocks pictures animate by.
#pragma once

#include "platform/math.h"

namespace engine {
class Engine;
class ShapeBatch;
class FontAtlas;
} // namespace engine

namespace game {

struct WorldToPixels {
    engine::Box view; // the world rectangle the camera sees
    float scale = 1;  // pixels per world unit
    engine::Vec2 operator()(engine::Vec2 w) const {
        return {(w.x - view.minX()) * scale, (w.y - view.minY()) * scale};
    }
};

struct PaintContext {
    engine::Engine& engine;
    engine::ShapeBatch& batch;
    WorldToPixels toPixels;
    float realSeconds = 0; // real time: idle breathing and glows keep moving in a paused match
    float gameSeconds = 0; // game time: what stops when the match stops
    const engine::FontAtlas* font = nullptr;
    bool flashes = true; // the player's option: no full-screen flashes when off
};

} // namespace game
