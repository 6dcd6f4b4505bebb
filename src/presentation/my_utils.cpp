#include "presentation/my_utils.h"

#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void MyUtils::describe(engine::TypeBuilder<MyUtils>& t) { t.base<engine::Component>(); }

void MyUtils::Update() {
    engine::Engine& e = engine();
    GameController* gc = GameController::Instance.get();
    if (e.input.keyDown(engine::Key::R)) {
        // As the game-over panel's Replay: the run's coins are banked and the score starts at 0.
        if (gc)
            gc->Replay();
        else
            e.reloadScene();
    }
    if (!e.input.keyDown(engine::Key::Escape)) return;
    if (!gc || !gc->GSM) {
        if (!reportedNoController_)
            e.log(gameObject().path() + ": MyUtils finds no GameController; the back key does nothing here");
        reportedNoController_ = true;
        return;
    }
    switch (gc->GSM->gameState) {
    case GameState::Playing: gc->Pause(); break;
    case GameState::GameOver:
        // Through the controller, so the run's coins are banked and the advertisement step runs.
        gc->Quit();
        break;
    case GameState::Paused: gc->Resume(); break;
    default: break;
    }
}

} // namespace game
