/*
 * Casts a beam in three steps: UseSkill plays the state and marks the fighter busy, GenSkillEffect
 * shows the beam and begins a lasting skill, and hideBeamAfter ends both once beamTime has passed.
 * The middle step is a named operation that UseSkill does not call itself.
 */
#include "skills/sorvane.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"
#include "skills/lasting_skill.h"

namespace game {

void Sorvane::describe(engine::TypeBuilder<Sorvane>& t) {
    t.base<AbstractSkill1>()
        .field("name", &Sorvane::name)
        .field("orvel", &Sorvane::orvel)
        .field("pointLeft", &Sorvane::pointLeft)
        .field("pointRight", &Sorvane::pointRight)
        .field("beamTime", &Sorvane::beamTime)
        .op("GenSkillEffect", &Sorvane::GenSkillEffect)
        .op("MakeLightingSound", &Sorvane::MakeLightingSound)
        .op("MakeOrvelSound", &Sorvane::MakeOrvelSound);
}

// A failed check holds back only the beam: UseSkill does not read refused_, so the cast still
// plays.
void Sorvane::Start() { refused_ = !checkShownObject(*this, orvel, "Sorvane.orvel"); }

void Sorvane::UseSkill() {
    PlayerController* p = skillFighter();
    // Tested before the other slots' routines are stopped, so a dropped press leaves them running.
    if (!p || p->isDie || p->isUsingSkill) return;
    StopOtherSkillThread();
    play(withSuper(name));
    p->UseSkill();
}

void Sorvane::GenSkillEffect() {
    PlayerController* p = skillFighter();
    if (refused_ || !p || p->isDie) return;
    // If nothing was shown, no lasting skill begins and no routine is left to end one.
    if (!showAtFacingSide(*this, "Sorvane", orvel.get(), pointLeft.get(), pointRight.get())) return;
    beginLastingSkill(*p, "Sorvane", false, beamTime);
    startRoutine(hideBeamAfter(beamTime), "hideBeam");
}

engine::Routine Sorvane::hideBeamAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Beam and fighter are looked up again after the wait, since either may have gone; a missing
    // beam does not keep the lasting skill from ending.
    if (engine::GameObject* beam = orvel.get()) engine().sendMessage(*beam, "Hide");
    if (PlayerController* p = skillFighter()) endLastingSkill(*p, "Sorvane");
}

void Sorvane::MakeLightingSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeLightingSound();
}
void Sorvane::MakeOrvelSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeOrvelSound();
}

} // namespace game
