#include "skills/velkan_skill3.h"

#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_strike.h"

namespace game {

void VelkanSkill3::describe(engine::TypeBuilder<VelkanSkill3>& t) {
    t.base<AbstractSkill1>()
        .field("name", &VelkanSkill3::name)
        .op("MakeThrowSound", &VelkanSkill3::MakeThrowSound);
}

// The buttons refuse a busy fighter already; a scene binding calling it then starts nothing.
void VelkanSkill3::UseSkill() {
    PlayerController* p = standingFighter();
    if (!p || p->isUsingSkill) return;
    StopOtherSkillThread();
    play(withSuper(name));
    p->UseSkill();
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
}

void VelkanSkill3::MakeThrowSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
}

} // namespace game
