/*
 * Draws an enemy's bomb either in flight, with a dotted trail, a turning band and a burning fuse,
 * or as a fireball once it goes off. The choice is made anew each frame from the parent object's
 * Animator. The time passed in drives only the spin and the flicker, and the burst follows the
 * animation's own curve.
 */
#include "presentation/draw/enemy_bomb_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {
const Color kShell{0.16f, 0.15f, 0.2f, 1}, kRim{0.45f, 0.42f, 0.5f, 1}, kFire{1.0f, 0.35f, 0.15f, 1},
    kSpark{1.0f, 0.9f, 0.5f, 1};

Color faded(Color c, float a) { return {c.r, c.g, c.b, c.a * std::clamp(a, 0.0f, 1.0f)}; }

// How far through its burst it is: 0 while it flies.
float blastOf(const engine::Renderer& renderer) {
    // The Animator is looked for on the parent, not on the drawn object; no parent, Animator or
    // state means still flying.
    const engine::GameObject* owner = renderer.gameObject().parent();
    const engine::Animator* a = owner ? owner->GetComponent<engine::Animator>() : nullptr;
    if (!a || !a->state() || !a->IsInState("Explosion")) return 0;
    // The added 0.001 keeps the result above zero when the curve starts at 0, as the caller takes
    // zero to mean flight. At the end t is 1.001, and faded() clamps the slightly negative alpha
    // to 0.
    return std::clamp(engine::poseValue(*a->state(), "blast", a->stateTime(), 0), 0.0f, 1.0f) + 1e-3f;
}

void burst(engine::ShapeBatch& batch, Vec2 c, float R, float t) {
    batch.addCircle(c, R * (0.6f + 1.8f * t), faded(kFire, 0.7f * (1 - t)));
    batch.addCircle(c, R * (0.3f + 1.2f * t), faded(kSpark, 1 - t));
    batch.addCircle(c, R * (1.0f + 2.2f * t), faded(kFire, 1 - t), std::max(1.5f, R * 0.25f * (1 - t)));
}
} // namespace

void paintEnemyBomb(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box px,
                    float seconds) {
    const float R = std::min(px.half.x, px.half.y) * 0.7f;
    const Vec2 c = px.center;
    if (const float t = blastOf(renderer); t > 0) return burst(batch, c, R, t);
    // It flies the way it faces; the arc it came along trails behind it and above.
    const float ahead = renderer.gameObject().transform.right().x < 0 ? -1.0f : 1.0f;
    for (int i = 1; i <= 4; ++i) {
        const float s = float(i);
        // The height grows with the square of s, which bends the trail: the first dot is 1.6R
        // behind and 0.22R up, the fourth 6.4R behind and 3.52R up.
        const Vec2 dot = c + Vec2{-ahead * R * 1.6f * s, R * 0.22f * s * s};
        batch.addCircle(dot, R * (0.28f - 0.04f * s), faded(kRim, 0.55f - 0.11f * s));
    }
    batch.addCircle(c, R, kShell);
    batch.addCircle(c, R, kRim, std::max(1.2f, R * 0.14f));
    // The sign of the facing reverses the turn, so bombs thrown left and right mirror each other.
    const float spin = seconds * 9.0f * ahead;
    const Vec2 band{std::cos(spin) * R * 0.8f, std::sin(spin) * R * 0.8f};
    batch.addLine(c - band, c + band, std::max(1.2f, R * 0.16f), faded(kFire, 0.75f));
    // The fuse on top, burning.
    const Vec2 fuse = c + Vec2{-ahead * R * 0.35f, R * 1.25f};
    batch.addLine(c + Vec2{0, R * 0.85f}, fuse, std::max(1.2f, R * 0.12f), kRim);
    const float flicker = 0.75f + 0.25f * std::sin(seconds * 40.0f);
    batch.addCircle(fuse, R * 0.32f * flicker, faded(kFire, 0.9f));
    batch.addCircle(fuse, R * 0.16f, kSpark);
}

} // namespace game
