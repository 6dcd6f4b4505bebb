// The one game state of an application run and its change event. A plain object, not a component:
// it outlives every scene, so a match's state carries over into the menu and the next match.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

enum class GameState { NullState = 0, MainMenu = 1, Playing = 2, GameOver = 3, Paused = 4, Continue = 5 };
const char* gameStateName(GameState s);

class GameStateManager {
public:
    using OnStateChangeHandler = std::function<void()>;

    // The single manager, made on first use.
    static GameStateManager* Instance();
    // A new application run starts with a new manager (the harness and runners call it at start).
    static void ResetForNewRun();
    // False for a manager an earlier run left behind (tests may hold two runs at once).
    static bool isCurrent(const GameStateManager* gsm);

    GameState gameState = GameState::NullState;
    GameState lastGameState = GameState::NullState;

    // Raises OnStateChange even when the state does not change; subscribers run now, in the
    // order they subscribed.
    void SetGameState(GameState newGameState);

    // Returns a ticket for unsubscribing.
    uint64_t subscribe(OnStateChangeHandler handler);
    void unsubscribe(uint64_t ticket);
    size_t subscriberCount() const { return handlers_.size(); }
    // Called whenever the state is set (after the subscribers): the trace's `state` event.
    std::function<void(GameState from, GameState to)> watcher;

private:
    struct Entry {
        uint64_t ticket;
        OnStateChangeHandler handler;
    };
    std::vector<Entry> handlers_;
    uint64_t nextTicket_ = 1;
};

} // namespace game
