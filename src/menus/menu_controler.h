// The menu's panels (main, fighter grid, shop, settings, free coins, the exit question and the
// not-enough-coins alert), the wallet on every coin label, and the back key. A panel the scene
// does not have yet is skipped.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class MenuControler : public engine::Component {
    GAME_COMPONENT(MenuControler)
public:
    static inline engine::Ref<MenuControler> instance;

    engine::Ref<engine::GameObject> selectCharPanel, mainPanel, exitPanel, shopPanel, settingPanel,
        alertErrPanel, freeCoinPanel, howToPlay;
    bool isExitPanelAppear = false;
    bool canExit = true;
    std::vector<engine::Ref<engine::Text>> coinTxts;
    std::string storePageUrl; // Rate: followed by the application's package identifier

    void Awake() override;
    void Update() override;

    void OpenSetting();
    void CloseSetting();
    void OpenShop();
    void CloseShop();
    void ShowSelectCharPanel();
    void HideSelectCharPanel();
    void ShowAlertPanel();
    void HideAlertPanel();
    void ShowFreeCoinPanel();
    void HideFreeCoinPanel();
    void HideHowToPlay();
    void Quit();
    void CancelQuit();
    void Rate();
};

} // namespace game
