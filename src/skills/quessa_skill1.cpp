/*
 * Starts the skill's state in UseSkill and spawns its ball in the separate GenErioSkillEffect
 * operation. The effect is checked once in Start; if refused, the state still plays but no ball is
 * spawned.
 */
#include "skills/quessa_skill1.h"

#include "platform/game_object.h"

#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"

namespace game {

void QuessaSkill1::describe(engine::TypeBuilder<QuessaSkill1>& t) {
    t.base<AbstractSkill1>()
        .field("name", &QuessaSkill1::name)
        .field("skillEffect", &QuessaSkill1::skillEffect)
        .field("skillTransform", &QuessaSkill1::skillTransform)
        .op("GenErioSkillEffect", &QuessaSkill1::GenErioSkillEffect)
        .op("MakeBlastSound", &QuessaSkill1::MakeBlastSound);
}

void QuessaSkill1::Start() { refused_ = !checkSpawnedEffect(*this, skillEffect, "QuessaSkill1.skillEffect"); }

void QuessaSkill1::UseSkill() {
    PlayerController* p = skillFighter();
    // A cast is dropped while another skill is in use, before StopOtherSkillThread could disturb
    // the one running.
    if (!p || p->isDie || p->isUsingSkill) return;
    StopOtherSkillThread();
    play(withSuper(name));
    p->UseSkill();
}

void QuessaSkill1::GenErioSkillEffect() {
    // The spawn point is read at each call, so the ball starts from where that object is now.
    if (!refused_) spawnAtPoint(*this, "QuessaSkill1", skillEffect, skillTransform.get(), true);
}

void QuessaSkill1::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

} // namespace game
