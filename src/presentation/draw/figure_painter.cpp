#include "presentation/draw/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/boss.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "platform/scene_data.h"
#include "player/player_controller.h"
#include "presentation/draw/clear_tells.h"
#include "presentation/draw/figure_draw.h"
#include "presentation/draw/figure_palette.h"

namespace game {

using namespace engine;

namespace {

// The figure fills its box's height less a sliver, so a raised arm or a crest stays inside.
constexpr float kHeightInBox = 0.94f;

} // namespace

const GameObject* figureOwner(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->compareTag("Player") || p->compareTag("Enemy") || p->compareTag("Enemy_Die")) return p;
    return nullptr;
}

void FigurePainter::load(const Roster& roster, std::vector<DataError>& errors) {
    looks_ = fighterLooks(roster, errors);
}

const FighterLook& FigurePainter::fighterLook(int id) const {
    if (id >= 0 && id < int(looks_.size())) return looks_[size_t(id)];
    return looks_.empty() ? fallback_ : looks_[0];
}

void FigurePainter::paint(PaintContext& context, const Renderer& renderer, const GameObject& owner,
                          Box pixels) const {
    const std::string& picture = renderer.picture.name;
    // A fighter picture past the roster's end draws as an unknown body.
    int fighter = fighterIdFromPicture(picture);
    if (fighter >= int(looks_.size()) && !looks_.empty()) fighter = -1;
    const EnemyLook* enemy = fighter < 0 ? enemyLookFor(picture) : nullptr;
    if (fighter < 0 && !enemy) enemy = enemyLookFor("enemy_walker"); // an unknown body: an ordinary enemy

    const Animator* animator = owner.GetComponent<Animator>();
    if (!animator) animator = owner.GetComponentInChildren<Animator>();
    PoseInput in;
    if (animator) {
        in.state = animator->state();
        in.time = animator->stateTime();
    }
    in.seconds = context.realSeconds;
    if (const auto* player = owner.GetComponent<PlayerController>(); player && player->lastHitAt >= 0)
        in.sinceHit = float(context.engine.time.time - player->lastHitAt);
    Skeleton sk = poseFigure(in, enemy ? enemy->build : fighterBuild());
    if (const auto* boss = owner.GetComponent<Boss>()) {
        // Its skill mode shows as a standing glow; its long leap back leaves a trail.
        if (boss->currentState == 2) sk.glow = std::max(sk.glow, 0.4f);
        if (!boss->isFloating) sk.tell = 1;
    }

    Pen pen;
    pen.batch = &context.batch;
    pen.unit = 2 * pixels.half.y * kHeightInBox;
    pen.origin = {pixels.center.x, pixels.minY()};
    pen.facing = renderer.gameObject().transform.right().x < 0 ? -1.0f : 1.0f;
    pen.alpha = std::clamp(renderer.color.a, 0.0f, 1.0f);
    pen.flashAmount = 0.75f * sk.hitFlash;
    // Thin figures on a small screen still get a rim of at least a pixel and a half.
    pen.rimWidth = std::max(0.018f, 1.5f / std::max(1.0f, pen.unit));

    const bool defeated = owner.compareTag("Enemy_Die");
    if (defeated) {
        // Thrown and fading out; a body caught outside its "Dying" state still tumbles mid-way.
        if (sk.tumble < 0) {
            sk.tumble = 0.5f;
            sk.rotation = 2.45f;
        }
        pen.alpha *= 1 - 0.8f * sk.tumble * sk.tumble;
    }
    pen.setRotation(sk.rotation, sk.pivot);

    if (enemy)
        drawEnemy(pen, sk, *enemy, context.realSeconds, clearTellsShown(context.engine));
    else
        drawFighter(pen, sk, fighterLook(fighter), context.realSeconds);
}

void FigurePainter::paintPortrait(ShapeBatch& batch, int fighterId, Box rect) const {
    const FighterLook& look = fighterLook(fighterId);
    const float r = std::min(rect.half.x, rect.half.y);
    if (r <= 1) return;
    batch.addCircle(rect.center, r, palette::kBadge);
    batch.addCircle(rect.center, r, look.body, std::max(1.5f, r * 0.08f));
    Pen pen;
    pen.batch = &batch;
    // The head (at y 0.8 in figure units) takes a third of the badge, leaving room above it for
    // the tallest headgear (a feather) and below for the shoulders.
    pen.unit = r * 0.32f / fighterBuild().headR;
    pen.origin = {rect.center.x - 0.01f * pen.unit, rect.center.y + r * 0.05f - 0.8f * pen.unit};
    pen.rimWidth = std::max(0.012f, 1.2f / pen.unit);
    drawFighterBust(pen, look, 0);
}

} // namespace game
