#include "skills/skill_time.h"

#include "core/game_state_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "player/player_controller.h"

namespace game {

namespace {
bool gameStandsStill() {
    GameState s = GameStateManager::Instance()->gameState;
    return s == GameState::Paused || s == GameState::GameOver;
}
} // namespace

bool skillMayChangeTime() {
    PlayerController* p = PlayerController::Instance.get();
    return GameStateManager::Instance()->gameState == GameState::Playing && p && !p->isDie;
}

bool setSkillTimeScale(engine::Engine& e, float scale) {
    if (!skillMayChangeTime()) return false;
    e.time.setTimeScale(scale);
    return true;
}

void RealTimeAnimation::switchOn(engine::Animator* animator) {
    if (!animator) return;
    animator->unscaledTime = true;
    follow(animator);
}

void RealTimeAnimation::follow(engine::Animator* animator) {
    if (!animator) return;
    bool hold = animator->unscaledTime && gameStandsStill();
    if (hold == held_) return;
    held_ = hold;
    // Two components of one object may follow the same animation (a skill and the fighter's
    // SkillHelper): only the one that stopped it starts it again, or the second would put back
    // the stopped speed and leave the animation frozen after the pause.
    if (hold) {
        owner_ = animator->speed != 0;
        if (owner_) speedBeforeHold_ = animator->speed;
        animator->speed = 0;
    } else if (owner_) {
        animator->speed = speedBeforeHold_;
    }
}

} // namespace game
