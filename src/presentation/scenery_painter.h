// The battlefield's scenery: a gradient sky and layers of silhouettes behind the action, one look
// per background picture ("background_0" ...), the far layers sliding slower than the camera.
#pragma once

#include <string_view>

#include "platform/math.h"
#include "presentation/paint_context.h"

namespace engine {
class Renderer;
}

namespace game {

class SceneryPainter {
public:
    // The sky and far layers over the whole screen, for the background picture now shown
    // (empty: the menu's own sky).
    void paintSky(PaintContext& context, std::string_view backgroundPicture) const;
    // One background piece (a Renderer in the "Background" layer) inside `pixels`.
    void paintPiece(PaintContext& context, const engine::Renderer& piece, engine::Box pixels) const;
};

} // namespace game
