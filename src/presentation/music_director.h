// Chooses what music plays and how loud, every frame, from what the player sees: the calm loop in
// the menu, the fight's loop with more layers as the waves grow, the boss theme while a boss lives
// and a sting at game over, then quiet. It follows the music switch and volume of the SoundManager
// at once, holds the music while the game is paused (it goes on where it was) and dips it while a
// loud effect plays. Sits on the SoundManager's object and lives as long; the audio backend hears
// only of changes, and each change is traced as `music`.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/services.h"
#include "presentation/sound/music_track.h"

namespace game {

class SoundManager;

class MusicDirector : public engine::Component {
    GAME_COMPONENT(MusicDirector)
public:
    static inline engine::Ref<MusicDirector> Instance;

    // Tracks of music.json by role.
    std::string menuTrack = "menu";
    std::string matchTrack = "match"; // the tutorial plays it too, at its first level
    std::string bossTrack = "boss";
    std::string gameOverTrack = "sting";
    float duckGain = 0.5f; // the music's share while a loud effect plays

    void Awake() override;
    void Update() override;

    // What was last handed to the audio backend.
    const engine::MusicMix& mix() const { return sent_; }
    const MusicBook& book() const { return book_; }

private:
    const MusicTrack* chooseTrack();
    void fillGains(const MusicTrack& track, float gain, engine::MusicMix& out) const;
    const char* stateOf(const SoundManager* sound) const;
    void send(const engine::MusicMix& mix, const char* state);

    MusicBook book_;
    engine::MusicMix sent_;
    bool sentOnce_ = false;
    double stingEndsAt_ = -1; // unscaled seconds; -1: not at game over
};

} // namespace game
