#include "presentation/draw/scenery_painter.h"

#include "platform/render/shape_batch.h"
#include "presentation/draw/scenery_layers.h"
#include "presentation/draw/scenery_looks.h"

namespace game {

using namespace engine;

namespace {
// The menu's landscape slides by at this many world units per real second.
constexpr float kMenuDrift = 0.22f;
} // namespace

void SceneryPainter::paintSky(PaintContext& context, std::string_view backgroundPicture) const {
    const bool menu = backgroundPicture.empty();
    SceneryFrame frame{context.toPixels, context.batch.viewSize(),
                       menu ? context.realSeconds * kMenuDrift : 0, context.realSeconds};
    paintScenery(context.batch, menu ? menuLook() : sceneryLook(backgroundPicture), frame);
}

} // namespace game
