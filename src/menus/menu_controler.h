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
    // Small panels over the others (the calendar, a prompt, a confirmation), top first: the back
    // key closes the first one open before any panel below.
    std::vector<engine::Ref<engine::GameObject>> overlays;
    engine::Ref<engine::GameObject> resetQuestion;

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
    // The settings' reset asks first; the question's Yes is MenuScreenScript.ResetData.
    void AskReset();
    // The close button of a small panel: the panel on top goes, as with the back key.
    void HideTopPanel();
    // The main screen shows with no panel or small panel over it (the how-to-play pointer aside):
    // where the menu's demo may start after a while untouched.
    bool showsOnlyMainScreen() const;

private:
    bool closeTopPanel();
};

} // namespace game
