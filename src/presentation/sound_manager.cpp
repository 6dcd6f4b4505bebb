/*
 * Turns named sound requests into playing clips and keeps the sound and music settings in step
 * with the settings store. A request goes through MakeSound or MakeNormalSound, which check the
 * switch and the effects volume, scale the gain and hand the clip to PlayAudioClip; HearEffect
 * then decides whether the music should dip. PlayAudioClip draws on a process-wide list of
 * one-shot objects, each of which switches itself off when its time is up and so becomes free
 * again. Awake loads the settings, the setters write them back without saving, and OnDestroy of
 * the surviving manager saves them.
 */
#include "presentation/sound_manager.h"

#include <algorithm>

#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"

namespace game {

using engine::ClipRef;

namespace {
// These keys name values already kept in players' profiles, so a changed text would make the old
// setting unreachable and bring back the default.
constexpr const char* kSoundKey = "Sound";
constexpr const char* kMusicKey = "Music";
// Shared by MakeHit2Sound and MakeRandomHitSound, so that hit2 is equally loud whichever way it is
// chosen.
constexpr float kHit2Volume = 0.6f;
} // namespace

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
    // Scene data reaches clips and operations by these names, so a new sound needs its clip listed
    // as a field and its method as an op. duckUntil is left out because it is running state, not
    // something a scene sets.
    t.base<engine::Component>()
        .field("isSoundEnable", &SoundManager::isSoundEnable)
        .field("effectsVolume", &SoundManager::effectsVolume)
        .field("musicVolume", &SoundManager::musicVolume)
        .field("isMusicEnable", &SoundManager::isMusicEnable)
        .field("hit1", &SoundManager::hit1)
        .field("hit2", &SoundManager::hit2)
        .field("hit3", &SoundManager::hit3)
        .field("miss", &SoundManager::miss)
        .field("lighting", &SoundManager::lighting)
        .field("coin", &SoundManager::coin)
        .field("sealSound", &SoundManager::sealSound)
        .field("fire", &SoundManager::fire)
        .field("teleport", &SoundManager::teleport)
        .field("arvoPushSkill", &SoundManager::arvoPushSkill)
        .field("blast", &SoundManager::blast)
        .field("orvel", &SoundManager::orvel)
        .field("unlock", &SoundManager::unlock)
        .field("switchSound", &SoundManager::switchSound)
        .field("heal", &SoundManager::heal)
        .field("sword", &SoundManager::sword)
        .field("explosion", &SoundManager::explosion)
        .field("smallBlast", &SoundManager::smallBlast)
        .field("teleport2", &SoundManager::teleport2)
        .field("diabaySound", &SoundManager::diabaySound)
        .field("auraSound", &SoundManager::auraSound)
        .field("lightingCharge", &SoundManager::lightingCharge)
        .field("bigbangSound", &SoundManager::bigbangSound)
        .field("bomb1", &SoundManager::bomb1)
        .field("bomb2", &SoundManager::bomb2)
        .field("clickGrell", &SoundManager::clickGrell)
        .field("block", &SoundManager::block)
        .field("orvel_charge", &SoundManager::orvel_charge)
        .field("massCharge", &SoundManager::massCharge)
        .field("explosion2", &SoundManager::explosion2)
        .field("kiExplosion", &SoundManager::kiExplosion)
        .field("miniBombExplosion", &SoundManager::miniBombExplosion)
        .field("sbcFire", &SoundManager::sbcFire)
        .field("scatterBeam", &SoundManager::scatterBeam)
        .field("smallBlast2", &SoundManager::smallBlast2)
        .field("telekinesisFire", &SoundManager::telekinesisFire)
        .field("skillReady", &SoundManager::skillReady)
        // MakeSound and MakeNormalSound take a clip, which no event or button argument can carry:
        // data reaches them through the named operations below.
        .op("MakeHit1Sound", &SoundManager::MakeHit1Sound)
        .op("MakeHit2Sound", &SoundManager::MakeHit2Sound)
        .op("MakeHit3Sound", &SoundManager::MakeHit3Sound)
        .op("MakeRandomHitSound", &SoundManager::MakeRandomHitSound)
        .op("MakeThrowSound", &SoundManager::MakeThrowSound)
        .op("MakeMissSound", &SoundManager::MakeMissSound)
        .op("MakeExplosionSound", &SoundManager::MakeExplosionSound)
        .op("MakeSmallBlastSound", &SoundManager::MakeSmallBlastSound)
        .op("MakeLightingSound", &SoundManager::MakeLightingSound)
        .op("MakeFireSound", &SoundManager::MakeFireSound)
        .op("MakeTeleportSound", &SoundManager::MakeTeleportSound)
        .op("MakeCoinSound", &SoundManager::MakeCoinSound)
        .op("MakeSkillSound", &SoundManager::MakeSkillSound)
        .op("MakeArvoPushSkillSound", &SoundManager::MakeArvoPushSkillSound)
        .op("MakeBlastSound", &SoundManager::MakeBlastSound)
        .op("MakeOrvelSound", &SoundManager::MakeOrvelSound)
        .op("MakeSwordSound", &SoundManager::MakeSwordSound)
        .op("MakeClickSound", &SoundManager::MakeClickSound)
        .op("MakeSwitchSound", &SoundManager::MakeSwitchSound)
        .op("MakeLightingCharge", &SoundManager::MakeLightingCharge)
        .op("MakeUnlockSound", &SoundManager::MakeUnlockSound)
        .op("MakeHealSound", &SoundManager::MakeHealSound)
        .op("MakeDiaBaySound", &SoundManager::MakeDiaBaySound)
        .op("MakeAuraSound", &SoundManager::MakeAuraSound)
        .op("MakeTeleport2Sound", &SoundManager::MakeTeleport2Sound)
        .op("MakeBigbangSound", &SoundManager::MakeBigbangSound)
        .op("MakeBomb1Sound", &SoundManager::MakeBomb1Sound)
        .op("MakeBomb2Sound", &SoundManager::MakeBomb2Sound)
        .op("MakeClickGrellSound", &SoundManager::MakeClickGrellSound)
        .op("MakeBlockSound", &SoundManager::MakeBlockSound)
        .op("MakeOrvelChargeSound", &SoundManager::MakeOrvelChargeSound)
        .op("MakeMassCharge", &SoundManager::MakeMassCharge)
        .op("MakeExplosionSound2", &SoundManager::MakeExplosionSound2)
        .op("MakeKiExplosionSound", &SoundManager::MakeKiExplosionSound)
        .op("MakeMiniExplosionSound", &SoundManager::MakeMiniExplosionSound)
        .op("MakeSBCFireSound", &SoundManager::MakeSBCFireSound)
        .op("MakeScatterBeamSound", &SoundManager::MakeScatterBeamSound)
        .op("MakeSmallBlastSound2", &SoundManager::MakeSmallBlastSound2)
        .op("MakeTelekinesisFireSound", &SoundManager::MakeTelekinesisFireSound)
        .op("MakeSkillReadySound", &SoundManager::MakeSkillReadySound)
        .op("TurnOnSound", &SoundManager::TurnOnSound)
        .op("TurnOffSound", &SoundManager::TurnOffSound)
        .op("OnOffSound", &SoundManager::OnOffSound)
        .op("SaveSoundInfo", &SoundManager::SaveSoundInfo)
        .op("TurnOnMusic", &SoundManager::TurnOnMusic)
        .op("TurnOffMusic", &SoundManager::TurnOffMusic)
        .op("SetEffectsVolume", &SoundManager::SetEffectsVolume)
        .op("SetMusicVolume", &SoundManager::SetMusicVolume);
}

void SoundManager::Awake() {
    // Only the copy that wins the claim is kept across scene loads. The code below still runs for
    // the loser, so nothing there may assume that this is the Instance.
    if (engine::claimInstance(Instance, this)) engine().dontDestroyOnLoad(&gameObject());
    // Every copy, the leaving one too, makes sure the switch exists: a profile wiped while the game
    // runs gets its defaults back with the next menu.
    engine::SettingsStore* store = engine().services().store;
    if (!store) {
        engine().log(gameObject().path() + ": SoundManager has no settings store; sound stays on, unsaved");
        return;
    }
    // The sound key stands for the whole pair: when it is missing, both switches are written as
    // on, even if a music value was stored. The save puts the defaults into the profile at once,
    // unlike the setters below, which leave saving to others.
    if (!store->has(kSoundKey)) {
        store->setInt(kSoundKey, 1);
        store->setInt(kMusicKey, 1);
        store->save();
    }
    // Only a stored 1 counts as on; any other number reads as off.
    isSoundEnable = store->getInt(kSoundKey) == 1;
    // A profile from before the switch worked may lack it: the music then plays, as at a first run.
    isMusicEnable = !store->has(kMusicKey) || store->getInt(kMusicKey) == 1;
    // The volumes go through profileSetting rather than a plain getInt because the block above
    // writes no default for them.
    effectsVolume = profileSetting(store, profile::kEffectsVolume);
    musicVolume = profileSetting(store, profile::kMusicVolume);
}

void SoundManager::OnDestroy() {
    // A surplus copy must not write here: it holds the switch as it was when that copy woke, which
    // could undo a later change made through the real manager.
    if (Instance.get() != this) return;
    // The surviving manager goes only when the run ends. The switch is written without a save, so
    // this is the last chance for a change nobody saved since to reach the player's profile.
    SaveSoundInfo();
    if (engine::SettingsStore* store = engine().services().store) store->save();
}

void OneShotAudio::describe(engine::TypeBuilder<OneShotAudio>& t) { t.base<engine::Component>(); }

void OneShotAudio::Update() {
    // endsAt is in game time, so while that clock stands still the object stays active and cannot
    // be reused. Switching the object off is also what marks it as free for restingOneShot.
    if (engine().time.time >= endsAt) gameObject().setActive(false);
}

namespace {
// Every one-shot made so far, playing or resting. Process-wide like the object table; a ref whose
// object is gone (its engine ended) reads null and leaves the list when met.
std::vector<engine::Ref<OneShotAudio>>& oneShots() {
    // The list is allocated once and never freed, so no destructor runs at program exit and the
    // order in which other statics are torn down cannot matter.
    static auto* list = new std::vector<engine::Ref<OneShotAudio>>;
    return *list;
}

// Returns the first inactive one-shot of this engine, or null if every one is busy. It does not
// wake the object, so the caller must activate it before asking again, or the same one would be
// handed out twice. Dead entries are dropped only as far as the search gets, and the rest wait for
// a later, longer search.
OneShotAudio* restingOneShot(engine::Engine& engine) {
    auto& list = oneShots();
    for (size_t i = 0; i < list.size();) {
        OneShotAudio* o = list[i].get();
        if (!o || o->gameObject().isDestroying()) {
            // The index stays put after an erase, because the next entry has moved into this slot.
            list.erase(list.begin() + long(i));
            continue;
        }
        // The list is shared by all engines in the process, so one that rests in another engine
        // must be passed over.
        if (&o->engine() == &engine && !o->gameObject().activeSelf()) return o;
        ++i;
    }
    return nullptr;
}

// Makes an object with its AudioSource already attached, since PlayAudioClip uses the source
// without a null check. Adding it to the list here, while it is still active, lets it be found
// once it has gone to rest.
OneShotAudio* newOneShot(engine::Engine& engine) {
    engine::GameObject* obj = engine.createObject("One shot audio");
    obj->AddComponent<engine::AudioSource>();
    auto* oneShot = obj->AddComponent<OneShotAudio>();
    engine.dontDestroyOnLoad(obj);
    obj->setPooled(true);
    oneShots().emplace_back(oneShot);
    return oneShot;
}
} // namespace

engine::AudioSource* SoundManager::PlayAudioClip(engine::Engine& engine, const ClipRef& clip,
                                                 engine::Vec3 position, float volume) {
    // Tested before an object is picked, so an unset clip neither wakes a resting one-shot nor
    // creates a new one.
    if (clip.empty()) return nullptr;
    OneShotAudio* oneShot = restingOneShot(engine);
    if (oneShot)
        oneShot->gameObject().setActive(true);
    else
        oneShot = newOneShot(engine);
    // From here a reused and a new object are treated alike. Position, clip and volume are all set
    // again, as a reused object still carries those of its last sound.
    engine::GameObject& obj = oneShot->gameObject();
    obj.transform.setPosition(position);
    auto* source = obj.GetComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->Play();
    // The length is read after the clip is assigned, so it belongs to this clip. At time 12.5 a
    // clip of 2 seconds gives 14.5, and the first Update at or after that rests the object. A
    // reused object's old endsAt lies in the past, so without this line its next Update would
    // switch it off.
    oneShot->endsAt = engine.time.time + source->clipLength();
    return source;
}

// At effects volume 0 no sound object is made at all, as with the switch off.
void SoundManager::MakeSound(const ClipRef& clip, float volume) {
    // The source plays at the scaled gain, but HearEffect gets the unscaled volume: whether an
    // effect ducks the music depends on the effect, not on how low the player has set the effects.
    // An empty clip passes a null source on, which HearEffect accepts.
    if (isSoundEnable && effectsVolume > 0)
        HearEffect(PlayAudioClip(engine(), clip, transform().position(), effectsGain(volume)), volume);
}

void SoundManager::MakeNormalSound(const ClipRef& clip) {
    if (isSoundEnable && effectsVolume > 0)
        HearEffect(PlayAudioClip(engine(), clip, engine::Vec3{0, 0, 0}, effectsGain(1)), 1);
}

namespace {
constexpr float kLoudVolume = 0.5f;  // of the clip's own volume, before the effects volume
constexpr float kLongSeconds = 0.8f; // hits, clicks and coins are shorter and never duck
constexpr double kLongestDuck = 1.2; // a long charge-up must not hold the music down for long
} // namespace

// Extends duckUntil for an effect that is both loud and long, and ignores the others. At unscaled
// time 10, a clip of 0.9 seconds moves it to 10.9, while one of 3 seconds is cut to 1.2 and moves
// it to 11.2. Nothing is played or turned down here; the value is left for whoever plays the
// music.
void SoundManager::HearEffect(const engine::AudioSource* source, float volume) {
    if (!source || volume < kLoudVolume) return;
    const float length = source->clipLength();
    if (length < kLongSeconds) return;
    // Taking the larger value keeps a short effect from ending the dip of a longer one that is
    // still sounding. Unscaled time keeps the dip running in real seconds when the game is slowed
    // or paused.
    duckUntil = std::max(duckUntil, engine().time.unscaledTime + std::min(double(length), kLongestDuck));
}

// Scales in proportion to the level: a volume of 0.6 stays 0.6 at the top level and becomes 0.3 at
// half of it. The clamp is needed because effectsVolume is a public field that scene data can set
// without passing through SetEffectsVolume.
float SoundManager::effectsGain(float volume) const {
    return volume * float(std::clamp(effectsVolume, 0, profile::kMaxVolume)) / float(profile::kMaxVolume);
}

void SoundManager::MakeHit1Sound() { MakeSound(hit1, 1); }
void SoundManager::MakeHit2Sound() { MakeSound(hit2, kHit2Volume); }
void SoundManager::MakeHit3Sound() { MakeSound(hit3, 1); }

void SoundManager::MakeRandomHitSound() {
    // Drawn even while sound is off, so the switch never shifts the one random sequence a match
    // (and its replay) depends on.
    engine::Random* random = engine().services().random;
    // Without a random service the choice is always hit1. Any draw other than 0 or 1 falls to
    // hit3, so each call plays at most one sound.
    switch (random ? random->range(0, 3) : 0) {
    case 0: MakeSound(hit1, 1); break;
    case 1: MakeSound(hit2, kHit2Volume); break;
    default: MakeSound(hit3, 1); break;
    }
}

// Uses the same clip as MakeMissSound, but from the manager's position, where MakeMissSound plays
// it at the origin.
void SoundManager::MakeThrowSound() { MakeSound(miss, 1); }

void SoundManager::MakeMissSound() { MakeNormalSound(miss); }
void SoundManager::MakeExplosionSound() { MakeNormalSound(explosion); }
void SoundManager::MakeSmallBlastSound() { MakeNormalSound(smallBlast); }
void SoundManager::MakeLightingSound() { MakeNormalSound(lighting); }
void SoundManager::MakeFireSound() { MakeNormalSound(fire); }
void SoundManager::MakeTeleportSound() { MakeNormalSound(teleport); }
void SoundManager::MakeCoinSound() { MakeNormalSound(coin); }
void SoundManager::MakeSkillSound() { MakeNormalSound(sealSound); }
void SoundManager::MakeArvoPushSkillSound() { MakeNormalSound(arvoPushSkill); }
void SoundManager::MakeBlastSound() { MakeNormalSound(blast); }
void SoundManager::MakeOrvelSound() { MakeNormalSound(orvel); }
void SoundManager::MakeSwordSound() { MakeNormalSound(sword); }
// Clicks and switches share one clip, so replacing switchSound changes both, as well as the press
// sound of the menu's switches.
void SoundManager::MakeClickSound() { MakeNormalSound(switchSound); }
void SoundManager::MakeSwitchSound() { MakeNormalSound(switchSound); }
void SoundManager::MakeLightingCharge() { MakeNormalSound(lightingCharge); }
void SoundManager::MakeUnlockSound() { MakeNormalSound(unlock); }
void SoundManager::MakeHealSound() { MakeNormalSound(heal); }
void SoundManager::MakeDiaBaySound() { MakeNormalSound(diabaySound); }
void SoundManager::MakeAuraSound() { MakeNormalSound(auraSound); }
void SoundManager::MakeTeleport2Sound() { MakeNormalSound(teleport2); }
void SoundManager::MakeBigbangSound() { MakeNormalSound(bigbangSound); }
void SoundManager::MakeBomb1Sound() { MakeNormalSound(bomb1); }
void SoundManager::MakeBomb2Sound() { MakeNormalSound(bomb2); }
void SoundManager::MakeClickGrellSound() { MakeNormalSound(clickGrell); }
void SoundManager::MakeBlockSound() { MakeNormalSound(block); }
void SoundManager::MakeOrvelChargeSound() { MakeNormalSound(orvel_charge); }
void SoundManager::MakeMassCharge() { MakeNormalSound(massCharge); }
void SoundManager::MakeExplosionSound2() { MakeNormalSound(explosion2); }
void SoundManager::MakeKiExplosionSound() { MakeNormalSound(kiExplosion); }
void SoundManager::MakeMiniExplosionSound() { MakeNormalSound(miniBombExplosion); }
void SoundManager::MakeSBCFireSound() { MakeNormalSound(sbcFire); }
void SoundManager::MakeScatterBeamSound() { MakeNormalSound(scatterBeam); }
void SoundManager::MakeSmallBlastSound2() { MakeNormalSound(smallBlast2); }
void SoundManager::MakeTelekinesisFireSound() { MakeNormalSound(telekinesisFire); }
// Quiet, so a HUD whose buttons come ready one after another does not chime over the fight.
void SoundManager::MakeSkillReadySound() { MakeSound(skillReady, 0.35f); }

// The switch is tested only when a sound starts. Turning it off therefore lets sounds already
// playing run to their end, and turning it on does not bring back those that were skipped.
void SoundManager::TurnOnSound() {
    isSoundEnable = true;
    SaveSoundInfo();
}

void SoundManager::TurnOffSound() {
    isSoundEnable = false;
    SaveSoundInfo();
}

void SoundManager::OnOffSound() {
    isSoundEnable = !isSoundEnable;
    SaveSoundInfo();
}

void SoundManager::TurnOnMusic() { SetMusicEnabled(true); }
void SoundManager::TurnOffMusic() { SetMusicEnabled(false); }

// Both music operations and the menu's music switch end up here, so the field and the stored value
// change together. Without a store the change holds for this run only. The music player is not
// called; it has to notice the field itself.
void SoundManager::SetMusicEnabled(bool on) {
    isMusicEnable = on;
    if (engine::SettingsStore* store = engine().services().store) store->setInt(kMusicKey, on ? 1 : 0);
}

// A level outside the range is pulled to the nearer end, so -3 becomes 0, and the held value is
// what gets stored. Sounds already playing keep their gain, since it is worked out when a sound
// starts.
void SoundManager::SetEffectsVolume(int level) {
    effectsVolume = std::clamp(level, 0, profile::kMaxVolume);
    if (engine::SettingsStore* store = engine().services().store)
        store->setInt(profile::kEffectsVolume, effectsVolume);
}

void SoundManager::SetMusicVolume(int level) {
    // The field takes the held value even without a store, so the new level still applies in this
    // run.
    musicVolume = std::clamp(level, 0, profile::kMaxVolume);
    if (engine::SettingsStore* store = engine().services().store)
        store->setInt(profile::kMusicVolume, musicVolume);
}

// Despite the name, this only copies the field into the store. Code that sets isSoundEnable
// directly, as SoundButton does, must call it afterwards or the store keeps the old value until
// OnDestroy.
void SoundManager::SaveSoundInfo() {
    if (engine::SettingsStore* store = engine().services().store)
        store->setInt(kSoundKey, isSoundEnable ? 1 : 0);
}

} // namespace game
