/*
 * Casts the skill in two steps: UseSkill starts the state, and ShowWeapon, a separate operation,
 * shows the spear at one of two points and passes it the fighter's direction. Start checks the
 * weapon once; a refusal there silences ShowWeapon but leaves the cast itself working.
 */
#include "skills/ostrid_skill2.h"

#include "platform/game_object.h"

#include "platform/engine.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"

namespace game {

void OstridSkill2::describe(engine::TypeBuilder<OstridSkill2>& t) {
    t.base<AbstractSkill3>()
        .field("name", &OstridSkill2::name)
        .field("pointLeft", &OstridSkill2::pointLeft)
        .field("pointRight", &OstridSkill2::pointRight)
        .field("weapon", &OstridSkill2::weapon)
        .op("ShowWeapon", &OstridSkill2::ShowWeapon);
}

void OstridSkill2::Start() { refused_ = !checkShownObject(*this, weapon, "OstridSkill2.weapon"); }

void OstridSkill2::UseSkill() {
    PlayerController* p = skillFighter();
    if (!p || p->isDie) return;
    StopOtherSkillThread();
    play(withSuper(name));
    p->UseSkill();
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
}

void OstridSkill2::ShowWeapon() {
    PlayerController* p = skillFighter();
    if (refused_ || !p) return;
    engine::GameObject* spear =
        showAtFacingSide(*this, "OstridSkill2", weapon.get(), pointLeft.get(), pointRight.get());
    // Sent after the spear has been shown, and skipped when showAtFacingSide gives none back.
    if (spear) engine().sendMessage(*spear, "SetDirection", p->currentDirection);
}

} // namespace game
