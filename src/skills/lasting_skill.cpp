#include "skills/lasting_skill.h"

#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "player/player_controller.h"

namespace game {

bool lastingSkillMayStrike() {
    PlayerController* p = PlayerController::Instance.get();
    return p && !p->isDie && GameStateManager::Instance()->gameState == GameState::Playing;
}

bool steerByTap(PlayerController& fighter) {
    const engine::Input& in = fighter.engine().input;
    if (!in.pointerDown() || in.pointerConsumed()) return false;
    if (GameStateManager::Instance()->gameState == GameState::Paused) return false;
    engine::Vec2 p = in.pointerPosition();
    if (p.y <= float(in.screenHeight() / 5)) return false;
    int half = in.screenWidth() / 2;
    const char* side = p.x > float(half) ? "right" : p.x < float(half) ? "left" : nullptr;
    if (!side) return false;
    fighter.ChangeDirection(side);
    return true;
}

} // namespace game
