/*
 * Builds the wanted music mix afresh each frame and hands it to the audio service only when it
 * differs from the last one sent. chooseTrack picks the track from the scene, game state and boss,
 * fillGains sets the loudness of its layers by wave, and stateOf decides whether it runs or is
 * held. The tracks must have been loaded in Awake, and only the component that claimed Instance
 * does any of this.
 */
#include "presentation/music_director.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "core/profile_keys.h"
#include "enemies/boss.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound/music_render.h"
#include "presentation/sound_manager.h"
#include "spawning/spawner.h"

namespace game {

void MusicDirector::describe(engine::TypeBuilder<MusicDirector>& t) {
    t.base<engine::Component>()
        .field("menuTrack", &MusicDirector::menuTrack)
        .field("matchTrack", &MusicDirector::matchTrack)
        .field("bossTrack", &MusicDirector::bossTrack)
        .field("gameOverTrack", &MusicDirector::gameOverTrack)
        .field("duckGain", &MusicDirector::duckGain);
}

void MusicDirector::Awake() {
    // A second director stops here with an empty book, and Update turns it away too.
    if (!engine::claimInstance(Instance, this)) return;
    engine::Resources* resources = engine().services().resources;
    std::vector<engine::DataError> errors;
    if (resources) book_.load(*resources, errors);
    for (const engine::DataError& e : errors) engine().reportDataError(e);
    // Names are checked only against a book that loaded without faults, so a broken file is not
    // reported again as missing tracks.
    for (const std::string* name : {&menuTrack, &matchTrack, &bossTrack, &gameOverTrack})
        if (resources && errors.empty() && !book_.find(*name))
            engine().reportDataError({MusicBook::kResource, gameObject().path(), "MusicDirector",
                                      "names the track \"" + *name + "\", which the file does not have"});
}

namespace {
// The game state counts only where a match controller keeps it: a match left from its pause or
// its game-over panel leaves the state as it was, and the tutorial has no controller to change it.
bool inMatchState(GameState state) {
    return GameController::Instance && GameStateManager::Instance()->gameState == state;
}

bool bossAlive() {
    Boss* boss = Boss::Instance.get();
    return boss && !boss->isDie && boss->gameObject().activeInHierarchy();
}

// Without a spawner the wave counts as 1.
int currentWave() {
    Spawner* spawner = Spawner::instance.get();
    return spawner ? spawner->GetCurrentLevel() : 1;
}

// A track played once lasts its bars and its last notes' tails.
double onceSeconds(const MusicTrack& track) {
    return double(trackSamples(track, kMusicSampleRate)) / double(kMusicSampleRate);
}
} // namespace

const MusicTrack* MusicDirector::chooseTrack() {
    if (engine().currentScene() == 0) {
        // Forgets the last game over, so the next one times its sting from the start.
        stingEndsAt_ = -1;
        return book_.find(menuTrack);
    }
    if (inMatchState(GameState::GameOver)) {
        const MusicTrack* sting = book_.find(gameOverTrack);
        const double now = engine().time.unscaledTime;
        // The end is fixed on the first frame of game over, in unscaled time, so it comes even if
        // game time stands still. A 4 s sting begun at 100 plays until 104, then the result is
        // null. A missing sting lasts 0 s and gives null at once.
        if (stingEndsAt_ < 0) stingEndsAt_ = now + (sting ? onceSeconds(*sting) : 0);
        return now < stingEndsAt_ ? sting : nullptr;
    }
    stingEndsAt_ = -1;
    return book_.find(bossAlive() ? bossTrack : matchTrack);
}

void MusicDirector::fillGains(const MusicTrack& track, float gain, engine::MusicMix& out) const {
    out.layers = std::min(int(track.layers.size()), engine::MusicMix::kMaxLayers);
    // A wave with no level entry plays all layers; otherwise a layer sounds only if the level
    // names it. Silent layers stay in the mix at gain 0.
    const MusicLevel* level = track.levelFor(currentWave());
    for (int i = 0; i < out.layers; ++i) {
        bool on = !level;
        if (level)
            for (const std::string& name : level->layers) on = on || name == track.layers[size_t(i)].name;
        out.gains[i] = on ? gain : 0.0f;
    }
}

// The first match wins: switched off hides silent, and silent hides paused.
const char* MusicDirector::stateOf(const SoundManager* sound) const {
    if (!sound || !sound->isMusicEnable) return "off";
    if (sound->musicVolume <= 0) return "silent";
    if (engine().currentScene() != 0 && inMatchState(GameState::Paused)) return "paused";
    return "playing";
}

void MusicDirector::Update() {
    if (Instance.get() != this) return;
    const SoundManager* sound = SoundManager::Instance.get();
    engine::MusicMix want;
    const char* state = stateOf(sound);
    if (const MusicTrack* track = chooseTrack()) {
        want.track = track->name;
        float gain =
            sound ? float(std::clamp(sound->musicVolume, 0, profile::kMaxVolume)) / profile::kMaxVolume : 0;
        const bool ducked = sound && engine().time.unscaledTime < sound->duckUntil;
        // A gain of 0.8 with a duckGain of 0.5 becomes 0.4.
        if (ducked) gain *= duckGain;
        fillGains(*track, gain, want);
        // Any other state still sends track and gains, with only the playing flag down, which
        // tells a held track from no track.
        want.playing = std::strcmp(state, "playing") == 0;
        if (want.playing && ducked) state = "ducked";
    } else {
        state = "none";
    }
    // The first mix goes out even if it equals the empty default. The state word is not compared,
    // so a change in it alone sends nothing.
    if (!sentOnce_ || !(want == sent_)) send(want, state);
}

void MusicDirector::send(const engine::MusicMix& mix, const char* state) {
    // Recorded even without an audio service, so mix() and the trace work the same there.
    sent_ = mix;
    sentOnce_ = true;
    if (engine::Audio* audio = engine().services().audio) audio->mixMusic(mix);
    if (!engine().tracing()) return;
    int layers = 0;
    float gain = 0;
    for (int i = 0; i < mix.layers; ++i) {
        layers += mix.gains[i] > 0 ? 1 : 0;
        // Sounding layers share one gain, so the largest is the music's level.
        gain = std::max(gain, mix.gains[i]);
    }
    engine()
        .traceLine("music")
        .text("track", mix.track)
        .number("layers", layers)
        .number("gain", std::round(double(gain) * 100) / 100) // two places: the steps are tenths and a half
        .text("state", state);
}

} // namespace game
