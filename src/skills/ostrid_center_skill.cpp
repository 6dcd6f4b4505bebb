/*
 * Casts the centre skill for a living fighter: the other skill thread is stopped before the new
 * state plays, then the fighter is told and the sound made.
 */
#include "skills/ostrid_center_skill.h"

#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

void OstridCenterSkill::describe(engine::TypeBuilder<OstridCenterSkill>& t) { t.base<SkillCenterScript>(); }

void OstridCenterSkill::UseSkill() {
    PlayerController* p = skillFighter();
    if (!p || p->isDie) return;
    StopOtherSkillThread();
    play(name);
    p->UseSkill();
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
}

} // namespace game
