#include "menus/menu_screen_script.h"

#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "menus/character_system.h"
#include "menus/menu_sounds.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "presentation/sound_manager.h"
#include "services/game_service.h"
#include "services/links.h"

namespace game {

void MenuScreenScript::describe(engine::TypeBuilder<MenuScreenScript>& t) {
    t.base<engine::Component>()
        .field("stateNetwordPopup", &MenuScreenScript::stateNetwordPopup)
        .op("StartGame", &MenuScreenScript::StartGame)
        .op("Rate", &MenuScreenScript::Rate)
        .op("ShowLeaderBoard", &MenuScreenScript::ShowLeaderBoard)
        .op("ShowStateNetworkPopup", &MenuScreenScript::ShowStateNetworkPopup)
        .op("HideStateNetworkPopup", &MenuScreenScript::HideStateNetworkPopup)
        .op("ResetData", &MenuScreenScript::ResetData);
}

void MenuScreenScript::Start() { instance = this; }

void MenuScreenScript::StartGame() {
    CharacterSystem* roster = CharacterSystem::instance.get();
    if (!roster || !roster->CanPlay()) {
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeClickSound();
        return;
    }
    // The load waits for the end of this frame, so the fighter is stored before the match starts.
    engine().loadScene(1);
    if (DataScript* data = DataScript::Instance.get()) data->SetCurrentId(CharacterSystem::currentId);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeUnlockSound();
}

// Sign in while nobody is signed in; otherwise report the score and show the board.
void MenuScreenScript::ShowLeaderBoard() {
    GameService* service = GameService::Instance.get();
    if (!service) return;
    if (service->HasConnected()) {
        service->SubmitScore();
        service->ShowLeaderBoard();
    } else {
        service->ManualConnect();
    }
}

void MenuScreenScript::Rate() {
    if (engine().services().urls)
        engine().services().urls->open(std::string(links::kStoreDetails) + links::kFixedPackageId);
}

void MenuScreenScript::ShowStateNetworkPopup() {
    if (engine::GameObject* o = stateNetwordPopup.get()) o->setActive(true);
}

void MenuScreenScript::HideStateNetworkPopup() {
    if (engine::GameObject* o = stateNetwordPopup.get()) o->setActive(false);
}

// The sound manager outlives the menu and read its switch and volumes when the run began: without
// this it would go on playing the erased profile's mute or quiet levels (and write them back at the
// end of the run) while the panel showed the fresh profile's.
void MenuScreenScript::forgetErasedSoundSettings() {
    SoundManager* sound = menu::sounds();
    engine::SettingsStore* store = engine().services().store;
    if (!sound || !store) return;
    sound->isSoundEnable = profileSetting(store, profile::kSound) == 1;
    sound->isMusicEnable = profileSetting(store, profile::kMusic) == 1;
    sound->effectsVolume = profileSetting(store, profile::kEffectsVolume);
    sound->musicVolume = profileSetting(store, profile::kMusicVolume);
}

// The fresh profile is made at once, in memory too, and the menu starts again on it: every panel
// reads the new wallet, flags and calendar instead of what it showed before.
void MenuScreenScript::ResetData() {
    if (DataScript* data = DataScript::Instance.get()) {
        data->EraseProfile();
    } else if (engine::SettingsStore* store = engine().services().store) {
        store->deleteAll();
        store->save();
    }
    forgetErasedSoundSettings();
    menu::note(engine(), "profileErased", nlohmann::json::object());
    engine().loadScene(0);
}

} // namespace game
