/*
 * Traces the moment an enemy enters the fighter's reach by comparing this frame's enemies with the
 * last frame's. Update collects those in reach into seen_, writes a line for each one not found in
 * inReach_, then swaps the two lists.
 */
#include "player/reach_watch.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/player_controller.h"
#include "player/strike_reach.h"

namespace game {

void ReachWatch::describe(engine::TypeBuilder<ReachWatch>& t) { t.base<engine::Component>(); }

// Only a traced run has anyone to tell; the others skip the per-frame look at the field.
void ReachWatch::Awake() {
    if (!engine().tracing()) setEnabled(false);
}

void ReachWatch::Update() {
    engine::Engine& e = engine();
    PlayerController* fighter = PlayerController::Instance.get();
    // Cleared before the conditions, so a frame without an active, living fighter empties the
    // memory and enemies still near are reported again afterwards.
    seen_.clear();
    if (e.tracing() && fighter && fighter->gameObject().activeInHierarchy() && !fighter->isDie) {
        const StrikeReach reach = strikeReachOf(*fighter);
        e.findAllWithTag("Enemy", enemies_);
        for (engine::GameObject* enemy : enemies_) {
            const engine::BoxCollider2D* box = enemy->GetComponent<engine::BoxCollider2D>();
            const ReachSide side = box ? reach.sideOf(box->bounds()) : ReachSide::None;
            if (side == ReachSide::None) continue;
            if (!wasInReach(enemy))
                e.traceLine("reach").text("side", sideName(side)).text("name", enemy->name);
            seen_.emplace_back(enemy);
        }
    }
    // Swapping instead of copying keeps both buffers for reuse.
    inReach_.swap(seen_);
}

bool ReachWatch::wasInReach(const engine::GameObject* enemy) const {
    for (const engine::Ref<engine::GameObject>& r : inReach_)
        if (r.get() == enemy) return true;
    return false;
}

} // namespace game
