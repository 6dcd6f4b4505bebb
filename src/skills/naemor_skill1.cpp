/*
 * Holds a strike window open between two animation events and probes ahead on each frame in
 * between. The window's state lives in this component, and the shared LongStrike logic does the
 * opening, probing and closing.
 */
#include "skills/naemor_skill1.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_strike.h"
#include "skills/lasting_skill.h"

namespace game {

void NaemorSkill1::describe(engine::TypeBuilder<NaemorSkill1>& t) {
    t.base<Skill1>()
        .field("isLongAttack", &NaemorSkill1::isLongAttack)
        .field("skillAttackLength", &NaemorSkill1::skillAttackLength)
        .field("reach", &NaemorSkill1::reach)
        .op("StartLongAttack", &NaemorSkill1::StartLongAttack)
        .op("FinishLongAttack", &NaemorSkill1::FinishLongAttack)
        .op("MakeMissSound", &NaemorSkill1::MakeMissSound);
}

// Checks the blade at the start, under the field name a data error would need.
void NaemorSkill1::Start() { checkedSkillObject(*this, reach, "NaemorSkill1.reach"); }

void NaemorSkill1::Update() {
    // hits is written only while the window is open, so it keeps the last probe's count
    // afterwards.
    if (isLongAttack) hits = window().frame(skillAttackLength);
}

void NaemorSkill1::StartLongAttack() { window().start(); }

void NaemorSkill1::FinishLongAttack() { window().finish(); }

void NaemorSkill1::MakeMissSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
}

} // namespace game
