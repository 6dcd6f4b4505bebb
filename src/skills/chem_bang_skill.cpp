/*
 * Plays the cut in UseSkill and spawns its wave when GenSkillEffect is called, provided Start
 * accepted the template. The wave gets no SetDirection, so the spawn point's turn alone aims it.
 */
#include "skills/chem_bang_skill.h"

#include "platform/game_object.h"

#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"

namespace game {

void ChemBangSkill::describe(engine::TypeBuilder<ChemBangSkill>& t) {
    t.base<AbstractSkill1>()
        .field("name", &ChemBangSkill::name)
        .field("skillEffect", &ChemBangSkill::skillEffect)
        .field("skillTransform", &ChemBangSkill::skillTransform)
        .op("GenSkillEffect", &ChemBangSkill::GenSkillEffect);
}

void ChemBangSkill::Start() {
    refused_ = !checkSpawnedEffect(*this, skillEffect, "ChemBangSkill.skillEffect");
}

void ChemBangSkill::UseSkill() {
    PlayerController* p = skillFighter();
    if (!p || p->isDie) return;
    // Reached only with a living fighter, so a refused cast does not disturb the other skills.
    StopOtherSkillThread();
    play(withSuper(name));
    p->UseSkill();
}

void ChemBangSkill::GenSkillEffect() {
    PlayerController* p = skillFighter();
    // Tested again because the fighter may have fallen since UseSkill, and before the sound so
    // that a refused cut stays silent.
    if (refused_ || !p || p->isDie) return;
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSwordSound();
    spawnAtPoint(*this, "ChemBangSkill", skillEffect, skillTransform.get(), false);
}

} // namespace game
