// The player's records, kept in the profile beside the rest: per fighter the best wave reached and
// the best score, and the enemies defeated over every finished match. Only a match that reaches
// game over counts (a match left from the pause drops its score, and its records with it); the
// match's controller writes them once, in the save that stores the score.
#pragma once

namespace engine {
class SettingsStore;
}

namespace game {

struct FighterRecord {
    int bestWave = 0;
    int bestScore = 0;
    bool any() const { return bestWave > 0 || bestScore > 0; } // false: nothing to show yet
};

// What a finished match brings to the records.
struct MatchResult {
    int fighter = 0;
    int wave = 0;
    int score = 0;
    int kills = 0;
};

// What the match changed: new bests, and the kills of every finished match after it.
struct RecordsUpdate {
    bool newBestWave = false;
    bool newBestScore = false;
    int kills = 0;
};

// A stored record held to its range: a damaged (negative) value reads as no record.
FighterRecord readRecord(const engine::SettingsStore& store, int fighter);
int readKills(const engine::SettingsStore& store);

// Writes the better of the stored and the match's values (no save: the caller's save takes them).
RecordsUpdate writeRecords(engine::SettingsStore& store, const MatchResult& match);

} // namespace game
