/*
 * Keeps one lasting-skill record on the fighter (name, steering flag, length, start time) and
 * reads it back as a fraction of time left. A begin first closes whatever record is open, and an
 * end must name the running skill, so a late end from a replaced skill cannot wipe its successor.
 * The strike test and the tap steering read only live state and never touch that record.
 */
#include "skills/lasting_skill.h"

#include <algorithm>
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
    // The division is in whole pixels: on a screen 1080 high the limit is 216, and a tap at
    // exactly 216 is still refused.
    if (p.y <= float(in.screenHeight() / 5)) return false;
    int half = in.screenWidth() / 2;
    const char* side = p.x > float(half) ? "right" : p.x < float(half) ? "left" : nullptr;
    if (!side) return false;
    fighter.ChangeDirection(side);
    return true;
}

void beginLastingSkill(PlayerController& fighter, const char* skill, bool steerable, float seconds) {
    if (fighter.lastingSkill) endLastingSkill(fighter, fighter.lastingSkill, "replaced");
    engine::Engine& e = fighter.engine();
    fighter.lastingSkill = skill;
    fighter.lastingSkillSteers = steerable;
    fighter.lastingSkillSeconds = seconds > 0 ? seconds : 0;
    fighter.lastingSkillSince = e.time.time;
    if (e.tracing())
        e.traceLine("lastingSkill").text("what", "start").text("skill", skill).flag("steers", steerable);
}

void endLastingSkill(PlayerController& fighter, const char* skill, const char* cause) {
    // Names are compared by content, not by pointer, so equal text from another string still
    // matches.
    if (!fighter.lastingSkill || std::string_view(fighter.lastingSkill) != skill) return;
    fighter.lastingSkill = nullptr;
    fighter.lastingSkillSteers = false;
    fighter.lastingSkillSeconds = 0;
    engine::Engine& e = fighter.engine();
    if (e.tracing())
        e.traceLine("lastingSkill").text("what", "end").text("skill", skill).text("cause", cause);
}

float lastingSkillLeft(const PlayerController& fighter) {
    if (!fighter.lastingSkill || fighter.lastingSkillSeconds <= 0) return -1;
    const double gone = fighter.engine().time.time - fighter.lastingSkillSince;
    // With a length of 3 and 0.75 seconds gone this gives 0.75; past the length it stays at 0
    // until the skill is ended.
    return float(std::clamp(1.0 - gone / fighter.lastingSkillSeconds, 0.0, 1.0));
}

} // namespace game
