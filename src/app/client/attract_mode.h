// The menu's demo: after a while with the main screen untouched (no panel open, no first-run
// guide), the bot plays a match behind a "tap to play" banner; the first press of any kind, a lost
// focus, the demo's game over or its time running out gives the menu back at once, and the press
// does nothing else. The demo never reaches the player's profile: it plays on a scratch copy of the
// store that is thrown away, with a random generator of its own (a real match after it draws what
// it would have drawn without it), and what the game keeps of the profile in memory (the wallet,
// the stocks, the best score, the game state) is put back as it was. Each demo shows the next
// fighter of the roster. The desktop, the browser and the headless runner each call it around
// every frame.
#pragma once

#include <cstdint>
#include <memory>

#include "app/common/game_module.h"
#include "core/game_state_manager.h"
#include "platform/services.h"
#include "platform/settings_store.h"

namespace engine {
class Engine;
}

namespace game {

class AttractMode {
public:
    static constexpr double kIdleSeconds = 30;    // untouched at the main screen before a demo
    static constexpr double kDemoSeconds = 90;    // a demo still going then gives the menu back
    static constexpr double kGameOverSeconds = 3; // the demo's game over shows this long
    static constexpr uint64_t kDemoSeed = 0xde70; // each demo's draws, apart from the game's

    explicit AttractMode(const GameModule& module) : module_(module) {}
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    // Before each frame, once its input is in: counts the idle time, starts and ends the demo,
    // and lets the demo's bot press.
    void beforeFrame(engine::Engine& e);
    // Input that does not go through engine::Input (a script's button press): counts as a press.
    void notePress() { pressNoted_ = true; }
    bool demoRunning() const { return running_; }
    double idleSeconds() const { return idle_; }

private:
    struct Kept { // what the game holds of the profile in memory, put back after the demo
        int coin = 0, item = 0, highScore = 0, currentScore = 0, matchKills = 0;
        GameState state = GameState::NullState, lastState = GameState::NullState;
        float timeScale = 1;
    };
    void watchMenu(engine::Engine& e, bool pressed);
    bool menuIdle(engine::Engine& e) const;
    void start(engine::Engine& e);
    void end(engine::Engine& e, const char* why);
    void playDemo(engine::Engine& e);
    void keepMemory(engine::Engine& e);
    void restoreMemory(engine::Engine& e);
    void restoreServices(engine::Engine& e);
    void putBackRealServices(engine::Services& services) const;

    const GameModule& module_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<engine::SettingsStore> scratch_;
    engine::Random random_;
    engine::Services real_; // the store, random and haptics the demo stands in for
    Kept kept_;
    bool running_ = false;
    bool restorePending_ = false; // the menu's first frame after a demo still runs on the scratch
    bool pressNoted_ = false;
    double idle_ = 0, demoTime_ = 0, gameOverTime_ = 0;
    int demos_ = 0;
    engine::Services* services_ = nullptr; // the backend's, which outlive the engine
};

} // namespace game
