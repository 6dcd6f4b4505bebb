/*
 * Handles the press that opens the tutorial: it checks the scene number, plays the switch sound,
 * stores the how-to-play flag, hides that panel and loads the scene. The sound manager, store and
 * menu may each be absent, and the scene is still loaded.
 */
#include "tutorial/tutorial_button.h"

#include "core/profile_keys.h"
#include "menus/menu_controler.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "presentation/sound_manager.h"

namespace game {

void TutorialButton::describe(engine::TypeBuilder<TutorialButton>& t) {
    t.base<engine::Component>()
        .field("tutorialPanel", &TutorialButton::tutorialPanel)
        .field("tutorialSenceNumber", &TutorialButton::tutorialSenceNumber)
        .op("ShowTutorial", &TutorialButton::ShowTutorial);
}

void TutorialButton::ShowTutorial() {
    engine::Engine& e = engine();
    // Scene 0 is this menu: loading it again would look like a button that does nothing.
    if (tutorialSenceNumber <= 0) {
        e.reportDataError({"scenes/menu.json", gameObject().path(), "TutorialButton.tutorialSenceNumber",
                           "must name the tutorial's scene (a number above 0), not " +
                               std::to_string(tutorialSenceNumber)});
        // Leaving here keeps the how-to-play flag unsaved, so a wrong number does not use it up: 0
        // and -1 stop, 1 goes on.
        return;
    }
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeSwitchSound();
    if (engine::SettingsStore* store = e.services().store) {
        store->setInt(profile::kHowToPlay, 1);
        // Saved before loadScene below, so the flag is stored before the menu is left.
        store->save();
    }
    if (MenuControler* menu = MenuControler::instance.get()) menu->HideHowToPlay();
    if (e.tracing()) e.traceLine("tutorial").text("step", "open").number("scene", tutorialSenceNumber);
    e.loadScene(tutorialSenceNumber);
}

} // namespace game
