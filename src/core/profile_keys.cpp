/*
 * Describes the profile's integer values as rows of key, first-run value, limits and meaning. The
 * fixed keys sit in one table, built on first use and searched by findProfileKey; the per-fighter
 * keys are not in it, because their number depends on the roster, and are made on demand from an
 * id. Nothing here reads or writes the profile: callers fetch a row and pass a stored value
 * through clampToRange.
 */
#include "core/profile_keys.h"

#include <algorithm>
#include <climits>

namespace game::profile {

namespace {

// Columns follow ProfileKey's field order: key, first-run value, written at start, min, max, kept
// when out of range, meaning. So characterHealth starts at 4 and is held to 4 to 6: a stored 9
// reads as 6, a stored 0 as 4. Keep each first-run value inside its own limits.
std::vector<ProfileKey> makeTable() {
    std::vector<ProfileKey> t = {
        {kCoin, 3000, true, 0, INT_MAX, false, "the wallet (3000 at the first run only)"},
        {kHiScore, 0, true, 0, INT_MAX, false, "best score"},
        {kScore, 0, false, 0, INT_MAX, false, "score of the last finished match"},
        {kItem, 5, true, 0, INT_MAX, false, "throwing weapons in stock"},
        {kNumItemHealth, 1, true, 0, kMaxStockItems, false, "health items in stock"},
        {kNumItemMana, 1, true, 0, kMaxStockItems, false, "mana items in stock"},
        {kCharacterHealth, 4, true, 4, 6, false, "the fighter's health in a match"},
        // Its upper end is the roster's last id, which only the roster knows: it is held there
        // where it is used.
        {kCurrentId, 0, true, 0, INT_MAX, true, "fighter of the next match"},
        {kRandomMode, 0, true, 0, 1, false, "1: waves are drawn at random"},
        {kSound, 1, true, 0, 1, false, "sound on"},
        {kMusic, 1, true, 0, 1, false, "music on"},
        {kMusicVolume, 7, false, 0, kMaxVolume, false, "music volume, 0 (silent) to 10"},
        {kEffectsVolume, kMaxVolume, false, 0, kMaxVolume, false, "sound effects volume, 0 (silent) to 10"},
        {kReduceEffects, 0, false, 0, 1, false, "1: no shakes, no full-screen flashes"},
        {kLeftHanded, 0, false, 0, 1, false, "1: the match's skill and item buttons are mirrored"},
        {kClearTells, 0, false, 0, 1, false, "1: enemies' wind-ups are marked by shape as well as colour"},
        {kVibration, 1, false, 0, 1, false, "1: a blow shakes the pad or the phone"},
        {kShowReach, 1, true, 0, 1, false, "1: the strike-reach marker shows"},
        {kHowToPlay, 0, true, 0, 1, false, "1: the menu does not open the how-to-play panel"},
        {kInitialised, 1, true, 0, 1, false,
         "written at the first start; an erased profile gets its starting coins again"},
        // Like currentId, its upper end is the roster's: outside it, it reads as no choice.
        {kIndexPlayer, -1, true, -1, INT_MAX, true,
         "fighter marked in the selection grid; -1 before any choice"},
        {kDailyReward, 1, true, 0, 1, false, "1: today's daily reward can be collected"},
        {kDay, 1, true, 1, 31, false, "day of the month the last daily reward was collected"},
        {kMonth, 1, true, 1, 12, false, "month the last daily reward was collected"},
        {kYear, 1990, true, 1990, 9999, false, "year the last daily reward was collected"},
        {kCurrentDayReward, 1, true, 1, 7, false, "day (1 to 7) of the calendar whose reward is next"},
        {kRate, 0, true, 0, INT_MAX, false,
         "menu visits counted before the rating prompt; 77 after rating from it, 78 after declining"},
        {kLike, 0, true, 0, 1, false, "1: the social-page reward has been paid"},
        {kRateReward, 0, true, 0, 1, false, "1: the free-coin panel's rating reward has been paid"},
        {kFirstTime, 1, true, 0, 1, false, "1: the first-run menu guide is still to be shown"},
        {kKills, 0, false, 0, INT_MAX, false, "enemies defeated in every finished match, all fighters"},
    };
    return t;
}

} // namespace

// Built once and never changed afterwards, so the pointers findProfileKey returns stay valid for
// the rest of the program.
const std::vector<ProfileKey>& profileKeys() {
    static const std::vector<ProfileKey> table = makeTable();
    return table;
}

// Unlock flags and records give null here even when the profile holds them; use unlockFlag,
// bestWaveRecord or bestScoreRecord for those.
const ProfileKey* findProfileKey(std::string_view key) {
    for (const ProfileKey& k : profileKeys())
        if (k.key == key) return &k;
    return nullptr;
}

std::string unlockKey(int id) { return std::to_string(id); }

// Made afresh and returned by value, as are the two records below, so the caller owns the row.
ProfileKey unlockFlag(int id) {
    return {unlockKey(id),
            id == 0 ? 1 : 0,
            true,
            0,
            1,
            false,
            "1: fighter " + std::to_string(id) + " is unlocked"};
}

// The prefixes keep a fighter's keys apart: fighter 3 has "3" for the unlock flag, "bestWave_3"
// and "bestScore_3". Changing one would orphan the values players have already stored.
std::string bestWaveKey(int id) { return "bestWave_" + std::to_string(id); }
std::string bestScoreKey(int id) { return "bestScore_" + std::to_string(id); }

ProfileKey bestWaveRecord(int id) {
    return {bestWaveKey(id),
            0,
            false,
            0,
            INT_MAX,
            false,
            "best wave fighter " + std::to_string(id) + " reached in a finished match; 0: no record yet"};
}

ProfileKey bestScoreRecord(int id) {
    return {bestScoreKey(id),
            0,
            false,
            0,
            INT_MAX,
            false,
            "best score of fighter " + std::to_string(id) + " in a finished match"};
}

// Looks only at min and max: a Coin of -20 becomes 0 and 11 health items become 5. A currentId of
// 999 passes unchanged, since the table does not know the roster's end; the code using it must
// check that. std::clamp needs min to be no greater than max, so every row must keep to that.
int clampToRange(const ProfileKey& key, int value) { return std::clamp(value, key.min, key.max); }

} // namespace game::profile
