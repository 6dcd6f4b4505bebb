/*
 * Keeps a strike going over many frames: one operation opens it, Update probes while isLongAttack
 * is set, and another closes it. Each window() call builds a new LongStrike, so whatever must last
 * between calls lives in this component.
 */
#include "skills/tobrin_skill2.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_strike.h"
#include "skills/lasting_skill.h"

namespace game {

void TobrinSkill2::describe(engine::TypeBuilder<TobrinSkill2>& t) {
    t.base<Skill2>()
        .field("isLongAttack", &TobrinSkill2::isLongAttack)
        .field("skillAttackLength", &TobrinSkill2::skillAttackLength)
        .field("reach", &TobrinSkill2::reach)
        .op("StartLongAttack2", &TobrinSkill2::StartLongAttack2)
        .op("FinishLongAttack2", &TobrinSkill2::FinishLongAttack2);
}

void TobrinSkill2::Start() { checkedSkillObject(*this, reach, "TobrinSkill2.reach"); }

void TobrinSkill2::Update() {
    // Overwritten, not summed: probes striking 2 and then 1 leave 1, and that value stays once the
    // strike is over.
    if (isLongAttack) hits = window().frame(skillAttackLength);
}

void TobrinSkill2::StartLongAttack2() { window().start(); }

void TobrinSkill2::FinishLongAttack2() { window().finish(); }

} // namespace game
