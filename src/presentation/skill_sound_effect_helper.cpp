/*
 * Lets animations play sounds by operation name. describe registers the names with their methods;
 * a fired operation runs a one-line method, which asks reachManager for the current SoundManager
 * and hands it one of that manager's own clips. Neither class holds a clip or the manager, so the
 * lookup is repeated for every event and the sound is dropped when there is none. The one thing a
 * helper remembers is whether it has already logged the missing manager.
 */
#include "presentation/skill_sound_effect_helper.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

namespace {
// Once per helper: an animation fires its events many times a second.
SoundManager* reachManager(engine::Component& helper, bool& reported) {
    // Looked up afresh on each call, so a manager that appears later is used from then on, and no
    // pointer to an old one is kept.
    SoundManager* m = SoundManager::Instance.get();
    if (!m && !reported) {
        // The flag lives in the helper and is never cleared, so if a manager comes and goes again
        // the log stays quiet.
        reported = true;
        helper.engine().log(
            helper.gameObject().path() + ": " + helper.type().name +
            " finds no SoundManager (it lives in the menu scene, start from there); no sound");
    }
    return m;
}
} // namespace

void SkillSoundEffectHelper::describe(engine::TypeBuilder<SkillSoundEffectHelper>& t) {
    // The text is the name an animation event uses, so a method may be renamed as long as its text
    // stays. A new sound needs a declaration in the class, an entry here and a body below.
    t.base<engine::Component>()
        .op("MakeSwordSound", &SkillSoundEffectHelper::MakeSwordSound)
        .op("MakeLightingSound", &SkillSoundEffectHelper::MakeLightingSound)
        .op("MakeSealSound", &SkillSoundEffectHelper::MakeSealSound)
        .op("MakeFireSound", &SkillSoundEffectHelper::MakeFireSound)
        .op("MakeMissSound", &SkillSoundEffectHelper::MakeMissSound)
        .op("MakeFenwispSound", &SkillSoundEffectHelper::MakeFenwispSound)
        .op("MakeBlastSound", &SkillSoundEffectHelper::MakeBlastSound)
        .op("MakeTeleport2Sound", &SkillSoundEffectHelper::MakeTeleport2Sound)
        .op("MakeOrvelSound", &SkillSoundEffectHelper::MakeOrvelSound)
        .op("MakeThrowSound", &SkillSoundEffectHelper::MakeThrowSound)
        .op("MakeSmallBlastSound", &SkillSoundEffectHelper::MakeSmallBlastSound)
        .op("MakeDiabaySound", &SkillSoundEffectHelper::MakeDiabaySound)
        .op("MakeAuraSound", &SkillSoundEffectHelper::MakeAuraSound)
        .op("MakeLightingCharge", &SkillSoundEffectHelper::MakeLightingCharge)
        .op("MakeBigbangSound", &SkillSoundEffectHelper::MakeBigbangSound)
        .op("MakeBomb1Sound", &SkillSoundEffectHelper::MakeBomb1Sound)
        .op("MakeBomb2Sound", &SkillSoundEffectHelper::MakeBomb2Sound)
        .op("MakeClickGrellSound", &SkillSoundEffectHelper::MakeClickGrellSound)
        .op("MakeBlockSound", &SkillSoundEffectHelper::MakeBlockSound)
        .op("MakeOrvelChargeSound", &SkillSoundEffectHelper::MakeOrvelChargeSound)
        .op("MakeMassCharge", &SkillSoundEffectHelper::MakeMassCharge)
        .op("MakeExplosionSound2", &SkillSoundEffectHelper::MakeExplosionSound2)
        .op("MakeKiExplosionSound", &SkillSoundEffectHelper::MakeKiExplosionSound)
        .op("MakeMiniExplosionSound", &SkillSoundEffectHelper::MakeMiniExplosionSound)
        .op("MakeSBCFireSound", &SkillSoundEffectHelper::MakeSBCFireSound)
        .op("MakeScatterBeamSound", &SkillSoundEffectHelper::MakeScatterBeamSound)
        .op("MakeSmallBlastSound2", &SkillSoundEffectHelper::MakeSmallBlastSound2)
        .op("MakeTelekinesisFireSound", &SkillSoundEffectHelper::MakeTelekinesisFireSound);
}

// Shares reachManager with SkillObjectSoundHelper; each object passes its own flag.
SoundManager* SkillSoundEffectHelper::manager() { return reachManager(*this, reportedMissing_); }

// One clip each, through MakeNormalSound; only the throw goes through MakeSound.
#define NORMAL_SOUND(Op, clip)                                                                               \
    void SkillSoundEffectHelper::Op() {                                                                      \
        if (SoundManager* m = manager()) m->MakeNormalSound(m->clip);                                        \
    }

// The second argument is the name of a SoundManager field, which the macro puts after m->; it is
// no variable here. Two operations may share a clip: MakeFenwispSound plays lighting, as
// MakeLightingSound does.
NORMAL_SOUND(MakeSwordSound, sword)
NORMAL_SOUND(MakeLightingSound, lighting)
NORMAL_SOUND(MakeSealSound, sealSound)
NORMAL_SOUND(MakeFireSound, fire)
NORMAL_SOUND(MakeMissSound, miss)
NORMAL_SOUND(MakeFenwispSound, lighting)
NORMAL_SOUND(MakeBlastSound, blast)
NORMAL_SOUND(MakeTeleport2Sound, teleport2)
NORMAL_SOUND(MakeOrvelSound, orvel)
NORMAL_SOUND(MakeSmallBlastSound, smallBlast)
NORMAL_SOUND(MakeDiabaySound, diabaySound)
NORMAL_SOUND(MakeAuraSound, auraSound)
NORMAL_SOUND(MakeLightingCharge, lightingCharge)
NORMAL_SOUND(MakeBigbangSound, bigbangSound)
NORMAL_SOUND(MakeBomb1Sound, bomb1)
NORMAL_SOUND(MakeBomb2Sound, bomb2)
NORMAL_SOUND(MakeClickGrellSound, clickGrell)
NORMAL_SOUND(MakeBlockSound, block)
NORMAL_SOUND(MakeOrvelChargeSound, orvel_charge)
NORMAL_SOUND(MakeMassCharge, massCharge)
NORMAL_SOUND(MakeExplosionSound2, explosion2)
NORMAL_SOUND(MakeKiExplosionSound, kiExplosion)
NORMAL_SOUND(MakeMiniExplosionSound, miniBombExplosion)
NORMAL_SOUND(MakeSBCFireSound, sbcFire)
NORMAL_SOUND(MakeScatterBeamSound, scatterBeam)
NORMAL_SOUND(MakeSmallBlastSound2, smallBlast2)
NORMAL_SOUND(MakeTelekinesisFireSound, telekinesisFire)

#undef NORMAL_SOUND

void SkillSoundEffectHelper::MakeThrowSound() {
    // Plays the same clip as MakeMissSound; the difference lies in the call, which takes a second
    // argument, here 1.
    if (SoundManager* m = manager()) m->MakeSound(m->miss, 1);
}

void SkillObjectSoundHelper::describe(engine::TypeBuilder<SkillObjectSoundHelper>& t) {
    t.base<engine::Component>().op("MakeSwordSound1", &SkillObjectSoundHelper::MakeSwordSound1);
}

void SkillObjectSoundHelper::MakeSwordSound1() {
    // Goes to reachManager with its own flag, so this helper and a SkillSoundEffectHelper on the
    // same object may each log the missing manager once.
    if (SoundManager* m = reachManager(*this, reportedMissing_)) m->MakeNormalSound(m->sword);
}

} // namespace game
