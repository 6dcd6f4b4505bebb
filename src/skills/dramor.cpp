/*
 * Fills in what the looping centre skill leaves open: which object is the aura, which detector
 * probes and what a hit does. Only SetIsUsingSkill touches the strike flag here.
 */
#include "skills/dramor.h"

#include "enemies/abstract_enemy_script.h"
#include "platform/game_object.h"
#include "player/detector_collision.h"
#include "player/player_controller.h"

namespace game {

void Dramor::describe(engine::TypeBuilder<Dramor>& t) {
    t.base<LoopingSkillCenter>()
        .field("saura", &Dramor::saura)
        .op("SetIsUsingSkill", &Dramor::SetIsUsingSkill);
}

void Dramor::SumonCircle() { show(saura, true); }
void Dramor::HideCircle() { show(saura, false); }
void Dramor::SetIsUsingSkill(bool on) { isUsingSkill = on; }

// Looked up afresh on each call; null when there is no fighter.
DetectorCollision* Dramor::probe() {
    PlayerController* p = skillFighter();
    return p ? p->detector.get() : nullptr;
}

void Dramor::blow(AbstractEnemyScript& enemy) { enemy.DieBySkill(); }

} // namespace game
