/*
 * Draws the scene's active Images into a ShapeBatch, root by root and parents before their
 * children. A hook may draw a named picture in place of the plain coloured shape.
 */
#include "presentation/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {

template <class T> void collect(GameObject* o, std::vector<T*>& out) {
    // An inactive object ends the descent, since nothing below it can be active in the hierarchy.
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components())
        if (T* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) out.push_back(t);
    for (GameObject* child : o->children())
        collect(child, out);
}

} // namespace

void UiPainter::paint(Engine& engine, ShapeBatch& batch) const {
    std::vector<Image*> images;
    for (GameObject* root : engine.roots())
        collect(root, images);
    for (Image* image : images) {
        Box rect = image->screenRect();
        // A true result means the hook has dealt with this image, fill included.
        if (!image->picture.name.empty() && hook_ && hook_(batch, image->picture.name, rect)) continue;
        Vec2 min{rect.minX(), rect.minY()}, max{rect.maxX(), rect.maxY()};
        float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (fill <= 0) continue;
        if (fill < 1) {
            if (image->radialFill) {
                Color dim = image->color;
                dim.a *= 0.4f;
                batch.addRect(min, max, dim);
                float r = std::min(rect.half.x, rect.half.y);
                // The square root makes the area follow fill: at 0.25 the radius is half, the area
                // a quarter.
                batch.addCircle(rect.center, r * std::sqrt(fill), image->color);
                continue;
            }
            // From 10 to 110 at fill 0.3, the bar ends at 40.
            max.x = min.x + (max.x - min.x) * fill;
        }
        batch.addRect(min, max, image->color);
    }
}

} // namespace game
