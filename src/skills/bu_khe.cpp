/*
 * Splits a cast in two: UseSkill plays the state, and GenBuKheSkillEffect, a registered op, spawns
 * the ball when it is called. Start decides beforehand whether the effect may be spawned at all.
 */
#include "skills/bu_khe.h"

#include "platform/game_object.h"

#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"

namespace game {

void BuKhe::describe(engine::TypeBuilder<BuKhe>& t) {
    t.base<AbstractSkill3>()
        .field("name", &BuKhe::name)
        .field("skillEffect", &BuKhe::skillEffect)
        .field("skillTransform", &BuKhe::skillTransform)
        .op("GenBuKheSkillEffect", &BuKhe::GenBuKheSkillEffect)
        .op("MakeBlastSound", &BuKhe::MakeBlastSound);
}

void BuKhe::Start() { refused_ = !checkSpawnedEffect(*this, skillEffect, "BuKhe.skillEffect"); }

void BuKhe::UseSkill() {
    PlayerController* p = skillFighter();
    // Tested before play, so a press during another skill leaves its animation alone.
    if (!p || p->isDie || p->isUsingSkill) return;
    play(withSuper(name));
    p->UseSkill();
}

void BuKhe::GenBuKheSkillEffect() {
    // The true has the copy told the fighter's currentDirection. When nothing was spawned, the
    // sound is skipped too.
    if (refused_ || !spawnAtPoint(*this, "BuKhe", skillEffect, skillTransform.get(), true)) return;
    MakeBlastSound();
}

void BuKhe::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

} // namespace game
