#include "skills/lasting_skill.h"

#include <string_view>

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

void beginLastingSkill(PlayerController& fighter, const char* skill, bool steerable) {
    if (fighter.lastingSkill) endLastingSkill(fighter, fighter.lastingSkill, "replaced");
    fighter.lastingSkill = skill;
    fighter.lastingSkillSteers = steerable;
    engine::Engine& e = fighter.engine();
    if (e.tracing())
        e.traceLine("lastingSkill").text("what", "start").text("skill", skill).flag("steers", steerable);
}

void endLastingSkill(PlayerController& fighter, const char* skill, const char* cause) {
    if (!fighter.lastingSkill || std::string_view(fighter.lastingSkill) != skill) return;
    fighter.lastingSkill = nullptr;
    fighter.lastingSkillSteers = false;
    engine::Engine& e = fighter.engine();
    if (e.tracing())
        e.traceLine("lastingSkill").text("what", "end").text("skill", skill).text("cause", cause);
}

} // namespace game
