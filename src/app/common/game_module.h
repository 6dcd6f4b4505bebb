// What the game adds to the engine at start-up: its component types, its scenes, its named
// scenarios, the bot, and its part of the run summary. One instance, filled in game_module.cpp;
// every backend and the test harness start the game through it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Resources;
class Engine;
class SettingsStore;
} // namespace engine

namespace game {

class Harness;

struct Scenario {
    std::string name;
    std::string description;
    // Builds the set-up in a freshly started engine (the usual start has not run). False, with
    // `error` filled, when it cannot.
    std::function<bool(engine::Engine& engine, std::string& error)> setUp;
};

// Plays through input only, the way a player would, one decision a frame.
class Bot {
public:
    virtual ~Bot() = default;
    // Called before each frame; presses taps and keys on engine.input.
    virtual void think(engine::Engine& engine) = 0;
};

// The game's figures of a run so far. `state` names the game's state and lives as long as the program.
struct RunFigures {
    const char* state = "";
    int score = 0, highScore = 0, wave = 0, coins = 0, wallet = 0;
};

struct GameModule {
    std::function<void()> registerTypes;
    // Scene numbers and the asset names they load ("menu" for assets/scenes/menu.json).
    std::vector<std::pair<int, std::string>> scenes;
    std::vector<Scenario> scenarios;
    // The game's fields of the run summary (state, score, highScore, wave, kills, coins). `kills`
    // is what the caller counted of the run's kill events: the score is points, which a restart
    // takes back and other rules may one day give for more than a kill.
    std::function<void(engine::Engine& engine, int kills, nlohmann::ordered_json& summary)> summarize;
    // The same figures as plain values (kills aside), for the browser page's status of every frame:
    // asking for them allocates nothing.
    std::function<RunFigures(engine::Engine& engine)> figures;
    // Null when the game has no bot yet.
    std::function<std::unique_ptr<Bot>(engine::Engine& engine)> makeBot;
    // True once a run with the bot has nothing left to play (the match is over).
    std::function<bool(engine::Engine& engine)> finished;
    // The wave being played (0 outside a match), and a short line about the match so far: the
    // runner prints one per wave when the bot plays.
    std::function<int(engine::Engine& engine)> waveNumber;
    std::function<std::string(engine::Engine& engine)> progressLine;
    // Whether the profile lets the player start a match with that fighter (the menu's Play only
    // clicks for a locked one).
    std::function<bool(const engine::SettingsStore& profile, int fighter)> fighterUnlocked;
    // How many fighters the roster in these assets has (ids 0 to count - 1).
    std::function<int(engine::Resources& assets)> fighterCount;
    // What the game pad's presses do (Engine::onPadInput); every engine the game runs in gets it.
    std::function<void(engine::Engine& engine)> routePad;

    const Scenario* findScenario(const std::string& name) const;
};

// The game's module; built once on first use.
const GameModule& gameModule();

} // namespace game
