/*
 * Puts the run's coin count into the HUD text. Nothing here polls, so a change to currentCoin
 * shows only after a call to UpdateCoin; until then the text reads "0" from Start.
 */
#include "core/ui_coin.h"

#include "core/game_controller.h"
#include "platform/game_object.h"

namespace game {

void UI_Coin::describe(engine::TypeBuilder<UI_Coin>& t) {
    t.base<engine::Component>()
        .field("txt_numCoin", &UI_Coin::txt_numCoin)
        .op("UpdateCoin", &UI_Coin::UpdateCoin);
}

void UI_Coin::Awake() { instance = this; }

void UI_Coin::Start() {
    if (engine::Text* t = txt_numCoin.get()) t->text = "0";
}

void UI_Coin::UpdateCoin() {
    engine::Text* t = txt_numCoin.get();
    GameController* gc = GameController::Instance.get();
    if (t && gc) t->text = std::to_string(gc->currentCoin);
}

} // namespace game
