// The command line of game_headless (and, where it makes sense, of the desktop game).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Resources;
class SettingsStore;
} // namespace engine

namespace game {

struct GameModule;

struct AdsOptions {
    float fill = 1;     // share of requests that get an advertisement, 0 to 1
    float delay = 0.5f; // seconds a load takes
    float fail = 0;     // share of loads that fail, 0 to 1
};

struct RunOptions {
    int scene = 0;
    uint64_t seed = 1;
    std::optional<int> fighter;
    std::string profile; // empty: a fresh in-memory profile
    std::vector<std::pair<std::string, int>> sets;
    int64_t nowMillis = 0;
    std::string nowText = "2026-12-23T10:00:00Z";
    std::string script;
    std::string trace; // "-" for stdout
    std::optional<double> seconds;
    bool autoplay = false;
    bool monkey = false; // random taps, buttons and keys over every screen, trips home between
    std::string record;
    std::string dump;
    AdsOptions ads;
    std::string scenario;
    bool listScenarios = false;
    bool help = false;
};

// Parses argv. On a bad argument returns false with `error` naming it.
bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error);
bool parseAdsOptions(const std::string& text, AdsOptions& out, std::string& error);
const char* runUsage();

// The bot taps Play at the menu, which only clicks for a locked fighter: a run that asks it to
// would idle at the menu. Empty when the fighter the menu will show (`fighter`, else the profile's
// currentId) is unlocked; otherwise a message naming it, ending in `howToUnlock`.
// Empty when `fighter` is absent or one of the roster's ids; otherwise a message naming --fighter.
std::string fighterOutsideRoster(const GameModule& module, engine::Resources& assets,
                                 std::optional<int> fighter);

std::string lockedFighterForBot(const GameModule& module, const engine::SettingsStore& profile,
                                std::optional<int> fighter, const std::string& howToUnlock);

// Whole text as a number in [lo, hi]; as a finite decimal. False (out untouched) otherwise.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out);
bool parseDouble(const std::string& s, double& out);

// --fighter's value: an id from 0 (whether the roster has it is checked once the assets are at hand,
// fighterOutsideRoster). False with `error` naming the flag otherwise.
bool parseFighterId(const std::string& s, std::optional<int>& out, std::string& error);

} // namespace game
