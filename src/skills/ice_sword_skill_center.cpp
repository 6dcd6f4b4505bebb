#include "skills/ice_sword_skill_center.h"

#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

void IceSwordSkillCenter::describe(engine::TypeBuilder<IceSwordSkillCenter>& t) {
    t.base<SkillCenterScript>()
        .op("MakeLightingSound", &IceSwordSkillCenter::MakeLightingSound)
        .op("MakeWindSound", &IceSwordSkillCenter::MakeWindSound);
}

// The sword rings before anything moves, so the press is heard even on the first frame.
void IceSwordSkillCenter::UseSkill() {
    PlayerController* p = skillFighter();
    if (!p || p->isDie) return;
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
    StopOtherSkillThread();
    play(name);
    p->UseSkill();
}

void IceSwordSkillCenter::MakeLightingSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeLightingSound();
}

void IceSwordSkillCenter::MakeWindSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
}

} // namespace game
