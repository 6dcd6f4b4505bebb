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

void NaemorSkill1::Start() { checkedSkillObject(*this, reach, "NaemorSkill1.reach"); }

void NaemorSkill1::Update() {
    if (!isLongAttack) return;
    // A defeat closes the window: no strike after it, and the blade goes with it.
    if (!standingFighter()) {
        isLongAttack = false;
        showSkillObject(reach, false);
        return;
    }
    hits = strikeAlongFacing(skillAttackLength, DirectionalBlow::LongHit);
}

void NaemorSkill1::StartLongAttack() {
    PlayerController* p = standingFighter();
    if (!p || isLongAttack) return;
    isLongAttack = true;
    showSkillObject(reach, true);
    beginLastingSkill(*p, "NaemorSkill1", false);
}

void NaemorSkill1::FinishLongAttack() {
    const bool was = isLongAttack;
    isLongAttack = false;
    showSkillObject(reach, false);
    if (PlayerController* p = skillFighter(); p && was) endLastingSkill(*p, "NaemorSkill1");
}

void NaemorSkill1::MakeMissSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
}

} // namespace game
