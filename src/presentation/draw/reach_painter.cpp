#include "presentation/draw/reach_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"
#include "player/strike_reach.h"
#include "presentation/draw/scenery_looks.h"
#include "presentation/reach_toggle.h"

namespace game {

using namespace engine;

namespace {

// Sizes in world units. The marks stay quiet (they are always there); the glow is what catches
// the eye, and it breathes slowly so a lit enemy reads as "now" without flashing.
struct ReachLook {
    Color mark{1, 1, 1, 0.7f};
    Color markLit{1.0f, 0.84f, 0.4f, 1}; // a mark whose side has an enemy in reach
    Color shadow{0, 0, 0, 0.3f};
    Color glow{1.0f, 0.8f, 0.35f, 1};
    float markHeight = 0.5f, markFoot = 0.32f, markWidth = 0.09f;
    float glowWidth = 1.6f;   // the pool on the ground, times the enemy's half width
    float haloRadius = 0.95f; // the light behind its body, times its half height
    float breathPerSecond = 0.8f;
};
constexpr ReachLook kLook;
constexpr float kPi = 3.14159265f;

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// A bracket standing on the ground at `x`, its foot turned towards the fighter: "[" on the left
// side, "]" on the right, so the two read as the ends of one span.
void paintMark(PaintContext& c, float x, float side, bool lit) {
    const float px = c.toPixels.scale, g = kGroundY;
    const float w = std::max(2.0f, kLook.markWidth * px);
    const Vec2 foot = c.toPixels({x, g}), top = c.toPixels({x, g + kLook.markHeight});
    const Vec2 toe = c.toPixels({x - side * kLook.markFoot, g});
    const Vec2 drop{0, -std::max(1.5f, 0.03f * px)};
    c.batch.addLine(foot + drop, top + drop, w * 1.6f, kLook.shadow);
    c.batch.addLine(foot + drop, toe + drop, w * 1.6f, kLook.shadow);
    const Color color = lit ? kLook.markLit : kLook.mark;
    c.batch.addLine(foot, top, w, color);
    c.batch.addLine(foot, toe, w, color);
}

// A soft halo behind an enemy's body (nested faint discs) and light pooled on the ground under it:
// stacked pills, the wide ones thin and the narrow ones tall, add up to a soft ellipse brightest
// in its middle.
void paintGlow(PaintContext& c, const Box& body, float breath) {
    const float px = c.toPixels.scale, g = kGroundY;
    for (float k : {1.0f, 0.8f, 0.6f})
        c.batch.addCircle(c.toPixels(body.center), body.half.y * kLook.haloRadius * k * px,
                          withAlpha(kLook.glow, 0.1f * breath));
    const float half = body.half.x * kLook.glowWidth;
    struct Pill {
        float width, thickness, alpha;
    };
    static constexpr Pill kPills[] = {
        {1.0f, 0.1f, 0.3f}, {0.85f, 0.2f, 0.25f}, {0.65f, 0.3f, 0.25f}, {0.42f, 0.36f, 0.3f}};
    for (const Pill& p : kPills) {
        const Vec2 a = c.toPixels({body.center.x - half * p.width, g}),
                   b = c.toPixels({body.center.x + half * p.width, g});
        c.batch.addLine(a, b, std::max(2.0f, p.thickness * px), withAlpha(kLook.glow, p.alpha * breath));
    }
}

// Every live, active object under `root` tagged "Enemy", depth first: the engine's tag search
// without the list it makes each call, so a painted frame allocates nothing.
template <class Visit> void forEachEnemy(const GameObject& root, Visit&& visit) {
    if (!root.activeInHierarchy() || root.isDestroying()) return;
    if (root.tag == "Enemy") visit(root);
    for (const GameObject* child : root.children()) forEachEnemy(*child, visit);
}

} // namespace

void ReachPainter::paint(PaintContext& context) const {
    PlayerController* fighter = PlayerController::Instance.get();
    if (!fighter || !fighter->gameObject().activeInHierarchy() || fighter->isDie) return;
    if (!reachShown(context.engine)) return;
    const StrikeReach reach = strikeReachOf(*fighter);
    const float breath = 0.8f + 0.2f * std::sin(context.realSeconds * kLook.breathPerSecond * 2 * kPi);
    bool litLeft = false, litRight = false;
    const auto glowIfInReach = [&](const GameObject& enemy) {
        const BoxCollider2D* box = enemy.GetComponent<BoxCollider2D>();
        const ReachSide side = box ? reach.sideOf(box->bounds()) : ReachSide::None;
        if (side == ReachSide::None) return;
        (side == ReachSide::Right ? litRight : litLeft) = true;
        paintGlow(context, box->bounds(), breath);
    };
    for (const GameObject* root : context.engine.roots()) forEachEnemy(*root, glowIfInReach);
    paintMark(context, reach.leftX(), -1, litLeft);
    paintMark(context, reach.rightX(), 1, litRight);
}

} // namespace game
