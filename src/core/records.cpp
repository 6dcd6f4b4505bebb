/*
 * Compares a finished match with the stored records: a best is overwritten only when beaten, kills
 * accumulate, and stored values are clamped through their profile key as they are read.
 */
#include "core/records.h"

#include "core/profile_keys.h"
#include "core/saturating_add.h"
#include "platform/settings_store.h"

namespace game {

namespace {
int readKey(const engine::SettingsStore& store, const profile::ProfileKey& key) {
    return profile::clampToRange(key, store.getInt(key.key));
}
} // namespace

FighterRecord readRecord(const engine::SettingsStore& store, int fighter) {
    return {readKey(store, profile::bestWaveRecord(fighter)),
            readKey(store, profile::bestScoreRecord(fighter))};
}

int readKills(const engine::SettingsStore& store) {
    // The lookup is dereferenced unchecked, so kKills must stay in the profile table.
    return readKey(store, *profile::findProfileKey(profile::kKills));
}

RecordsUpdate writeRecords(engine::SettingsStore& store, const MatchResult& match) {
    const FighterRecord before = readRecord(store, match.fighter);
    RecordsUpdate update;
    // Strictly greater: reaching wave 7 against a stored 7 is no new best and writes nothing.
    update.newBestWave = match.wave > before.bestWave;
    update.newBestScore = match.score > before.bestScore;
    if (update.newBestWave) store.setInt(profile::bestWaveKey(match.fighter), match.wave);
    if (update.newBestScore) store.setInt(profile::bestScoreKey(match.fighter), match.score);
    // A negative count adds 0, so a match can't lower the total.
    update.kills = saturatingAdd(readKills(store), match.kills < 0 ? 0 : match.kills);
    store.setInt(profile::kKills, update.kills);
    return update;
}

} // namespace game
