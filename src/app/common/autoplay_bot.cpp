#include "app/common/autoplay_bot.h"

#include <cmath>

#include "core/game_state_manager.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"

namespace game {

using namespace engine;

namespace {
// What a player reads as "about to hurt me": a wind-up whose blow or shot is still to come, a
// charger crouching or rushing, a bomb in flight (its template's picture says what it is).
bool showsAThreat(const GameObject& enemy) {
    const Animator* a = enemy.GetComponent<Animator>();
    const AnimationState* s = a ? a->state() : nullptr;
    if (!s) return false;
    if (a->IsInState("Flying") || a->IsInState("PrepareFastAttack") || a->IsInState("FastAttack"))
        return true;
    for (const AnimationEvent& ev : s->events)
        if ((ev.op == "CastAttack" || ev.op == "Shoot") && ev.time >= a->stateTime()) return true;
    return false;
}
} // namespace

void AutoplayBot::think(Engine& e) {
    if (e.currentScene() == 0) {
        // At the menu: half a second to look, then a tap on Play, as a player would.
        GameObject* play = e.find("Canvas/Main/Play");
        Button* button = play ? play->GetComponent<Button>() : nullptr;
        if (!button || !play->activeInHierarchy() || ++menuFrames_ < kMenuLookFrames) return;
        menuFrames_ = 0;
        Box r = button->screenRect();
        e.input.pressPointerAtWindowPixel(r.center.x, float(e.input.screenHeight()) - r.center.y);
        return;
    }
    menuFrames_ = 0;
    PlayerController* p = PlayerController::Instance.get();
    GameStateManager* gsm = GameStateManager::Instance();
    if (!p || p->isDie || gsm->gameState != GameState::Playing) return;
    if (p->isAttacking || p->isUsingSkill) {
        seenFor_ = 0;
        return;
    }
    const float px = p->transform().position().x;
    const float reach = p->distanceMove + p->attackLength;
    // The nearest enemy in reach on each side; one about to strike (its wind-up shows) or a bomb
    // on its way counts as nearer.
    int side = 0;
    float best = 1e9f;
    e.findAllWithTag("Enemy", enemies_);
    for (GameObject* enemy : enemies_) {
        float dx = enemy->transform.position().x - px;
        if (std::fabs(dx) > reach) continue;
        float urgency = std::fabs(dx);
        if (showsAThreat(*enemy)) urgency -= reach;
        if (urgency < best) {
            best = urgency;
            side = dx >= 0 ? 1 : -1;
        }
    }
    if (side == 0) {
        seenFor_ = 0;
        return;
    }
    if (side != lastSide_) seenFor_ = 0;
    lastSide_ = side;
    if (++seenFor_ < kReactionFrames) return;
    seenFor_ = 0;
    // A tap in the upper part of the screen, on that side, in window pixels (origin top left).
    float w = float(e.input.screenWidth()), h = float(e.input.screenHeight());
    e.input.pressPointerAtWindowPixel(side > 0 ? w * 0.75f : w * 0.25f, h * 0.4f);
}

} // namespace game
