/*
 * Shows the burst and plays its sound when the animation calls ShowShadowBurst, after Start has
 * checked the burst object once.
 */
#include "skills/naemor_skill3.h"

#include "platform/game_object.h"
#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"

namespace game {

void NaemorSkill3::describe(engine::TypeBuilder<NaemorSkill3>& t) {
    t.base<Skill1>()
        .field("burst", &NaemorSkill3::burst)
        .field("burstPoint", &NaemorSkill3::burstPoint)
        .op("ShowShadowBurst", &NaemorSkill3::ShowShadowBurst);
}

void NaemorSkill3::Start() { refused_ = !checkShownObject(*this, burst, "NaemorSkill3.burst"); }

void NaemorSkill3::ShowShadowBurst() {
    // A refused burst loses only its picture; the sound below still plays.
    if (!refused_) showAtPoint(*this, "NaemorSkill3", burst.get(), burstPoint.get());
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBomb2Sound();
}

} // namespace game
