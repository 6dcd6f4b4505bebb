// Paints a scenery look (scenery_looks.h) into a ShapeBatch: the sky over the whole screen, then
// each layer of silhouettes. A layer is cut into tiles along x; a tile's shapes come from a hash
// of its index, so the same camera always gives the same picture and tiles join without seams.
#pragma once

#include "platform/math.h"
#include "presentation/draw/paint_context.h"
#include "presentation/draw/scenery_looks.h"

namespace engine {
class ShapeBatch;
}

namespace game {

struct SceneryFrame {
    WorldToPixels toPixels; // the camera's view and pixels per unit
    engine::Vec2 screen;    // the screen in pixels; screen-wide shapes span it
    float driftX = 0;       // world units added to the camera's x (the menu's slow drift)
    float seconds = 0;      // real time, for twinkling stars
    // Screen pixels below this height are covered by the opaque ground drawn last: the sky and
    // the layers behind leave them out (a software rasteriser pays for every covered pixel).
    float hiddenBelow = 0;
};

// The whole backdrop: sky, sun or moon, stars and every layer, back to front.
void paintScenery(engine::ShapeBatch& batch, const SceneryLook& look, const SceneryFrame& frame);

// The sky gradient, the stars and the sun or moon (all fixed on the screen).
void paintSkyOf(engine::ShapeBatch& batch, const SceneryLook& look, const SceneryFrame& frame);

// One layer. Its shapes sit `parallax` times the camera's movement across the screen: a layer
// with parallax 1 maps world points exactly as the camera does.
void paintSceneryLayer(engine::ShapeBatch& batch, const SceneryLayer& layer, const SceneryFrame& frame);

} // namespace game
