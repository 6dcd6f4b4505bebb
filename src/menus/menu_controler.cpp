/*
 * Switches the menu's panels on and off, keeps the coin labels equal to the wallet and answers the
 * back key. The registered ops and the back key end in the same open and close methods: Update
 * tries closeTopPanel first and turns to the exit question when nothing was closed and canExit
 * allows it. Opening the settings, the shop or the fighter grid clears canExit and closing them
 * sets it again, so those three must be closed through their own methods, not just hidden. Awake
 * publishes instance, through which the shop raises its coin alert.
 */
#include "menus/menu_controler.h"

#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/profile_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "presentation/sound_manager.h"
#include "services/links.h"

namespace game {

namespace {
void show(engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* o = panel.get()) o->setActive(on);
}
void click() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeClickSound();
}
void switchSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSwitchSound();
}
} // namespace

// The op strings are the names messages are sent by: the menu scenarios send OpenShop, OpenSetting
// and ShowSelectCharPanel, so a renamed op has to change there too.
void MenuControler::describe(engine::TypeBuilder<MenuControler>& t) {
    t.base<engine::Component>()
        .field("selectCharPanel", &MenuControler::selectCharPanel)
        .field("mainPanel", &MenuControler::mainPanel)
        .field("exitPanel", &MenuControler::exitPanel)
        .field("shopPanel", &MenuControler::shopPanel)
        .field("settingPanel", &MenuControler::settingPanel)
        .field("alertErrPanel", &MenuControler::alertErrPanel)
        .field("freeCoinPanel", &MenuControler::freeCoinPanel)
        .field("howToPlay", &MenuControler::howToPlay)
        .field("coinTxts", &MenuControler::coinTxts)
        .field("overlays", &MenuControler::overlays)
        .field("resetQuestion", &MenuControler::resetQuestion)
        .op("AskReset", &MenuControler::AskReset)
        .op("HideTopPanel", &MenuControler::HideTopPanel)
        .op("OpenSetting", &MenuControler::OpenSetting)
        .op("CloseSetting", &MenuControler::CloseSetting)
        .op("OpenShop", &MenuControler::OpenShop)
        .op("CloseShop", &MenuControler::CloseShop)
        .op("ShowSelectCharPanel", &MenuControler::ShowSelectCharPanel)
        .op("HideSelectCharPanel", &MenuControler::HideSelectCharPanel)
        .op("ShowAlertPanel", &MenuControler::ShowAlertPanel)
        .op("HideAlertPanel", &MenuControler::HideAlertPanel)
        .op("ShowFreeCoinPanel", &MenuControler::ShowFreeCoinPanel)
        .op("HideFreeCoinPanel", &MenuControler::HideFreeCoinPanel)
        .op("HideHowToPlay", &MenuControler::HideHowToPlay)
        .op("Quit", &MenuControler::Quit)
        .op("CancelQuit", &MenuControler::CancelQuit)
        .op("Rate", &MenuControler::Rate);
}

void MenuControler::Awake() {
    instance = this;
    engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    // A profile without this key first gets the table's first-run value, so the test below reads a
    // stored number on a first run as well.
    if (!store->has(profile::kHowToPlay)) {
        store->setInt(profile::kHowToPlay, profile::findProfileKey(profile::kHowToPlay)->firstRun);
        store->save();
    }
    // Nonzero hides the pointer; at zero it stays as the scene set it, since nothing here switches
    // it on.
    if (store->getInt(profile::kHowToPlay) != 0) show(howToPlay, false);
}

// Closes at most one panel per call and tells whether it did. With an overlay open over the shop,
// the first back press hides the overlay, the second closes the shop, and the third finds nothing
// open and reaches the exit question.
bool MenuControler::closeTopPanel() {
    const auto open = [](engine::Ref<engine::GameObject>& p) { return p && p->activeSelf(); };
    for (auto& panel : overlays)
        if (open(panel)) {
            click();
            show(panel, false);
            return true;
        }
    // These close through their own methods because CloseShop, CloseSetting and
    // HideSelectCharPanel also restore canExit, and the first two bring the main panel back.
    if (open(alertErrPanel))
        HideAlertPanel();
    else if (open(freeCoinPanel))
        HideFreeCoinPanel();
    else if (open(shopPanel))
        CloseShop();
    else if (open(settingPanel))
        CloseSetting();
    else if (open(selectCharPanel))
        HideSelectCharPanel();
    else
        return false;
    return true;
}

void MenuControler::AskReset() {
    click();
    show(resetQuestion, true);
}

void MenuControler::HideTopPanel() {
    // A closed panel leaves the sound to its own closing step, so the click here is for a press
    // that found nothing to close.
    if (!closeTopPanel()) click();
}

void MenuControler::Update() {
    // The back key closes the panel on top; on the main panel it asks before leaving.
    if (engine().input.keyDown(engine::Key::Escape) && !closeTopPanel() && canExit) {
        click();
        isExitPanelAppear = !isExitPanelAppear;
        show(exitPanel, isExitPanelAppear);
    }
    const std::string wallet =
        std::to_string(DataScript::Instance ? DataScript::Instance->GetCoin() : DataScript::coin);
    // Labels are compared before writing, so an unchanged wallet leaves their text untouched.
    for (auto& label : coinTxts)
        if (engine::Text* t = label.get(); t && t->text != wallet) t->text = wallet;
}

void MenuControler::OpenSetting() {
    show(settingPanel, true);
    show(mainPanel, false);
    switchSound();
    canExit = false;
}

void MenuControler::CloseSetting() {
    show(mainPanel, true);
    show(settingPanel, false);
    switchSound();
    canExit = true;
}

void MenuControler::OpenShop() {
    show(shopPanel, true);
    show(mainPanel, false);
    canExit = false;
    click();
}

void MenuControler::CloseShop() {
    show(shopPanel, false);
    show(mainPanel, true);
    canExit = true;
    click();
}

void MenuControler::ShowSelectCharPanel() {
    show(selectCharPanel, true);
    canExit = false;
}

void MenuControler::HideSelectCharPanel() {
    show(selectCharPanel, false);
    canExit = true;
}

void MenuControler::ShowAlertPanel() { show(alertErrPanel, true); }

void MenuControler::HideAlertPanel() {
    click();
    show(alertErrPanel, false);
}

void MenuControler::ShowFreeCoinPanel() {
    click();
    show(freeCoinPanel, true);
}

void MenuControler::HideFreeCoinPanel() {
    click();
    show(freeCoinPanel, false);
}

void MenuControler::HideHowToPlay() { show(howToPlay, false); }

void MenuControler::Quit() { engine().quit(); }

// Tests activeInHierarchy, so a panel left active under a hidden parent doesn't count as showing.
// An absent main panel gives false; other absent panels are passed over.
bool MenuControler::showsOnlyMainScreen() const {
    auto shows = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
    if (!shows(mainPanel)) return false;
    for (const auto* panel : {&selectCharPanel, &exitPanel, &shopPanel, &settingPanel, &alertErrPanel,
                              &freeCoinPanel, &resetQuestion})
        if (shows(*panel)) return false;
    for (const auto& overlay : overlays)
        if (!(overlay == howToPlay) && shows(overlay)) return false;
    return true;
}

void MenuControler::CancelQuit() {
    show(exitPanel, false);
    // The back key flips this flag rather than asking the panel, so it must be cleared here; left
    // true, the next press would hide an already hidden question.
    isExitPanelAppear = false;
    click();
}

void MenuControler::Rate() {
    click();
    if (engine().services().urls) engine().services().urls->open(links::storePage());
}

} // namespace game
