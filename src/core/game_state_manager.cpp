#include "core/game_state_manager.h"

#include <algorithm>
#include <memory>

namespace game {

const char* gameStateName(GameState s) {
    switch (s) {
    case GameState::NullState: return "NullState";
    case GameState::MainMenu: return "MainMenu";
    case GameState::Playing: return "Playing";
    case GameState::GameOver: return "GameOver";
    case GameState::Paused: return "Paused";
    case GameState::Continue: return "Continue";
    }
    return "NullState";
}

namespace {
std::unique_ptr<GameStateManager>& slot() {
    static std::unique_ptr<GameStateManager> instance;
    return instance;
}
} // namespace

GameStateManager* GameStateManager::Instance() {
    if (!slot()) slot() = std::make_unique<GameStateManager>();
    return slot().get();
}

void GameStateManager::ResetForNewRun() {
    // An earlier run's controller may still point at its manager (tests hold several runs):
    // keep the old one alive, just no longer current.
    static std::vector<std::unique_ptr<GameStateManager>> retired;
    if (slot()) retired.push_back(std::move(slot()));
}

bool GameStateManager::isCurrent(const GameStateManager* gsm) { return gsm && slot().get() == gsm; }

void GameStateManager::SetGameState(GameState newGameState) {
    lastGameState = gameState;
    gameState = newGameState;
    // A handler may unsubscribe (or subscribe) while we go: walk a copy of the tickets.
    std::vector<uint64_t> tickets;
    for (const Entry& e : handlers_) tickets.push_back(e.ticket);
    for (uint64_t t : tickets) {
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [t](const Entry& e) { return e.ticket == t; });
        if (it == handlers_.end()) continue;
        OnStateChangeHandler h = it->handler;
        h();
    }
    if (watcher) watcher(lastGameState, gameState);
}

uint64_t GameStateManager::subscribe(OnStateChangeHandler handler) {
    uint64_t t = nextTicket_++;
    handlers_.push_back({t, std::move(handler)});
    return t;
}

void GameStateManager::unsubscribe(uint64_t ticket) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [ticket](const Entry& e) { return e.ticket == ticket; }),
                    handlers_.end());
}

} // namespace game
