// The heads-up counter of the run's coins.
#pragma once

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class UI_Coin : public engine::Component {
    GAME_COMPONENT(UI_Coin)
public:
    static inline engine::Ref<UI_Coin> instance;
    engine::Ref<engine::Text> txt_numCoin;

    void Awake() override;
    void Start() override;
    // Shows GameController.Instance's currentCoin.
    void UpdateCoin();
};

} // namespace game
