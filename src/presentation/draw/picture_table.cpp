/*
 * Gathers what a picture's draw function needs from its renderer and object, and offers those
 * drawings a stroked arc and an animator lookup.
 */
#include "presentation/draw/picture_table.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"

namespace game {

using namespace engine;
using namespace effect_math;

PictureLook pictureLookOf(ShapeBatch& batch, const Renderer& renderer, Box pixels, float seconds) {
    const GameObject& o = renderer.gameObject();
    // A right axis with x exactly 0 counts as facing right.
    return {batch,     pixels,         std::min(pixels.half.x, pixels.half.y),  seconds,
            seedOf(o), renderer.color, o.transform.right().x < 0 ? -1.0f : 1.0f};
}

void arc(ShapeBatch& b, Vec2 c, float r, float a0, float a1, float width, Color color, int steps) {
    Vec2 prev = c + dirOf(a0) * r;
    for (int i = 1; i <= steps; ++i) {
        // Measured afresh from a0, so rounding doesn't build up: from 0 to 2 in 10 steps, i = 3
        // gives 0.6.
        const Vec2 p = c + dirOf(a0 + (a1 - a0) * float(i) / float(steps)) * r;
        b.addLine(prev, p, width, color);
        prev = p;
    }
}

const Animator* animatorOf(const GameObject& o) {
    if (const Animator* a = o.GetComponent<Animator>()) return a;
    // Only the direct parent is tried; an animator higher up yields null.
    const GameObject* parent = o.parent();
    return parent ? parent->GetComponent<Animator>() : nullptr;
}

} // namespace game
