// The battlefield's scenery: a gradient sky and layers of silhouettes behind the action, one look
// per background picture ("background_0" ...), the far layers sliding slower than the camera. The
// ground is laid across the screen aligned to world x, so the background pieces (which only choose
// the picture and keep the generator's bookkeeping) draw nothing of their own.
#pragma once

#include <string_view>

#include "platform/math.h"
#include "presentation/draw/paint_context.h"

namespace game {

class SceneryPainter {
public:
    // The whole landscape over the screen, sky to ground, for the background picture now shown:
    // an unknown name gets background_0's look, an empty one the menu's slowly drifting dusk.
    void paintSky(PaintContext& context, std::string_view backgroundPicture) const;
};

} // namespace game
