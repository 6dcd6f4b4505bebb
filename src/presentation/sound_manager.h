// Every sound of the game: the clip catalogue, one operation per kind of sound, and the one switch
// that silences them all (stored as "Sound"). Each sound plays on an object of its own that rests
// when its clip ends, so sounds overlap freely and outlive the scene that started them; a resting
// one plays the next sound (a sound a frame would otherwise make and free an object each time).
// One manager lives for the whole run; the copy a reloaded menu brings removes itself.
#pragma once

#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/math.h"

namespace engine {
class Engine;
}

namespace game {

// The part of a one-shot's object that puts it to rest (inactive, kept) once its clip has ended.
class OneShotAudio : public engine::Component {
    GAME_COMPONENT(OneShotAudio)
public:
    double endsAt = 0; // game time
    void Update() override;
};

class SoundManager : public engine::Component {
    GAME_COMPONENT(SoundManager)
public:
    static inline engine::Ref<SoundManager> Instance;

    bool isSoundEnable = true;
    // The settings panel's two volumes, in steps of 0 (silent) to profile::kMaxVolume: the effects'
    // scales every sound above, the music's is read by whoever plays the music.
    int effectsVolume = 10;
    int musicVolume = 7;
    // The music switch ("Music"); MusicDirector plays by it and by musicVolume, both read at once.
    bool isMusicEnable = true;
    // Until then (unscaled seconds) a loud effect is playing, and the music dips under it.
    double duckUntil = 0;

    // The catalogue: what plays each clip is the operation of the same name below.
    engine::ClipRef hit1;
    engine::ClipRef hit2;
    engine::ClipRef hit3;
    engine::ClipRef miss;
    engine::ClipRef lighting;
    engine::ClipRef coin;
    engine::ClipRef sealSound;
    engine::ClipRef fire;
    engine::ClipRef teleport;
    engine::ClipRef arvoPushSkill;
    engine::ClipRef blast;
    engine::ClipRef orvel;
    engine::ClipRef unlock;
    engine::ClipRef switchSound;
    engine::ClipRef heal;
    engine::ClipRef sword;
    engine::ClipRef explosion;
    engine::ClipRef smallBlast;
    engine::ClipRef teleport2;
    engine::ClipRef diabaySound;
    engine::ClipRef auraSound;
    engine::ClipRef lightingCharge;
    engine::ClipRef bigbangSound;
    engine::ClipRef bomb1;
    engine::ClipRef bomb2;
    engine::ClipRef clickGrell;
    engine::ClipRef block;
    engine::ClipRef orvel_charge;
    engine::ClipRef massCharge;
    engine::ClipRef explosion2;
    engine::ClipRef kiExplosion;
    engine::ClipRef miniBombExplosion;
    engine::ClipRef sbcFire;
    engine::ClipRef scatterBeam;
    engine::ClipRef smallBlast2;
    engine::ClipRef telekinesisFire;
    engine::ClipRef skillReady; // a quiet ding: a skill button ready again

    void Awake() override;
    void OnDestroy() override;

    // An object "One shot audio" at `position` playing `clip`, active for the clip's length and
    // kept across scene loads: a resting one if there is one, else a new one. Null, and no object,
    // for an empty clip. The source is valid this frame; hold it as a Ref beyond that.
    static engine::AudioSource* PlayAudioClip(engine::Engine& engine, const engine::ClipRef& clip,
                                              engine::Vec3 position, float volume);
    // Both do nothing while sound is off.
    void MakeSound(const engine::ClipRef& clip, float volume); // at the manager's position
    void MakeNormalSound(const engine::ClipRef& clip);         // at the origin, volume 1

    void MakeHit1Sound();
    void MakeHit2Sound();
    void MakeHit3Sound();
    void MakeRandomHitSound();
    void MakeThrowSound();

    void MakeMissSound();
    void MakeExplosionSound();
    void MakeSmallBlastSound();
    void MakeLightingSound();
    void MakeFireSound();
    void MakeTeleportSound();
    void MakeCoinSound();
    void MakeSkillSound();
    void MakeArvoPushSkillSound();
    void MakeBlastSound();
    void MakeOrvelSound();
    void MakeSwordSound();
    void MakeClickSound();
    void MakeSwitchSound();
    void MakeLightingCharge();
    void MakeUnlockSound();
    void MakeHealSound();
    void MakeDiaBaySound();
    void MakeAuraSound();
    void MakeTeleport2Sound();
    void MakeBigbangSound();
    void MakeBomb1Sound();
    void MakeBomb2Sound();
    void MakeClickGrellSound();
    void MakeBlockSound();
    void MakeOrvelChargeSound();
    void MakeMassCharge();
    void MakeExplosionSound2();
    void MakeKiExplosionSound();
    void MakeMiniExplosionSound();
    void MakeSBCFireSound();
    void MakeScatterBeamSound();
    void MakeSmallBlastSound2();
    void MakeTelekinesisFireSound();
    void MakeSkillReadySound();

    // The switch. Each writes "Sound" but does not save: the next save, or the end of the run, does.
    void TurnOnSound();
    void TurnOffSound();
    void OnOffSound();
    void SaveSoundInfo();

    // The music switch: each writes "Music" without a save, like the sound switch.
    void TurnOnMusic();
    void TurnOffMusic();
    void SetMusicEnabled(bool on);

    // The volume steps, held to their range and written at once (without a save, like the switch).
    void SetEffectsVolume(int level);
    void SetMusicVolume(int level);
    // The gain a sound of `volume` plays at under the effects volume.
    float effectsGain(float volume) const;

private:
    // Long effects played loud (explosions, blasts, big skills) duck the music while they last.
    void HearEffect(const engine::AudioSource* source, float gain);
};

} // namespace game
