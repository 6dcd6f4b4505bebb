// Every key the game keeps in the player's profile, in one table: its first-run value, the range a
// value must lie in to be played, and what it means. The README's profile table lists the same rows.
// Readers take the limits from here, so a damaged or edited profile reads as the nearest value in
// range instead of playing a negative wallet or an eleventh health item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace game::profile {

inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kHiScore = "HiScore";
inline constexpr const char* kScore = "Score";
inline constexpr const char* kItem = "Item";
inline constexpr const char* kNumItemHealth = "numItemHealth";
inline constexpr const char* kNumItemMana = "numItemMana";
inline constexpr const char* kCharacterHealth = "characterHealth";
inline constexpr const char* kCurrentId = "currentId";
inline constexpr const char* kRandomMode = "randomMode";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kReduceEffects = "reduceEffects";
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kEffectsVolume = "effectsVolume";
inline constexpr const char* kLeftHanded = "leftHanded";
inline constexpr const char* kClearTells = "clearTells";
inline constexpr const char* kVibration = "vibration";
inline constexpr const char* kShowReach = "showReach";
inline constexpr const char* kHowToPlay = "howtoplay";
inline constexpr const char* kInitialised = "profileInitialised";
inline constexpr const char* kIndexPlayer = "indexPlayer";
inline constexpr const char* kDailyReward = "dailyReward";
inline constexpr const char* kDay = "day";
inline constexpr const char* kMonth = "month";
inline constexpr const char* kYear = "year";
inline constexpr const char* kCurrentDayReward = "currentDayReward";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kLike = "like";
inline constexpr const char* kRateReward = "rateReward";
inline constexpr const char* kFirstTime = "firstTime";
inline constexpr const char* kKills = "kills";

inline constexpr int kMaxStockItems = 5; // health or mana items a player can hold
inline constexpr int kMaxVolume = 10;    // the volume settings' steps: 0 silent, 10 full

struct ProfileKey {
    std::string key;
    int firstRun = 0;           // what a fresh profile holds (or reads, when not written)
    bool writtenAtStart = true; // false: absent until the player first changes it
    int min = 0, max = 1;       // values outside read as the nearer end
    // True where a value out of range is clamped only where it is used and stays stored as it is
    // (the chosen fighter: a later roster may be larger); the others are repaired at start.
    bool keptWhenOutOfRange = false;
    std::string meaning;
};

// The keys of fixed names, in the README's order. The unlock flags and the records are families of
// their own, one key per fighter of the roster (assets/roster.json says how many): see unlockFlag()
// and bestWaveRecord().
const std::vector<ProfileKey>& profileKeys();
const ProfileKey* findProfileKey(std::string_view key); // null for a key not of that table

// The unlock flag of fighter `id`, its key the id in decimal ("0", "1", ...): 1 once unlocked;
// fighter 0 starts unlocked.
std::string unlockKey(int id);
ProfileKey unlockFlag(int id);

// The records of fighter `id` ("bestWave_3", "bestScore_3"): the best wave reached and the best
// score of its finished matches; absent (reads 0: no record yet) until its first game over.
std::string bestWaveKey(int id);
std::string bestScoreKey(int id);
ProfileKey bestWaveRecord(int id);
ProfileKey bestScoreRecord(int id);

// `value` held to the key's range (unchanged for a key not in the table).
int clampToRange(const ProfileKey& key, int value);

} // namespace game::profile
