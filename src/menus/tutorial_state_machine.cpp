/*
 * Walks a new player through the menu with a step counter and a set of scene objects switched on
 * and off. Awake reads the stored flag into isFirstimePlay, and Start opens the welcome card if it
 * is set. From there Next moves the guide one step at a time, ChangeCharacter calls Next after
 * enough browses, and UnlockBtnClick jumps straight to finish. finish stores the flag as 0 and
 * clears isFirstimePlay, after which the three handlers that check it do nothing.
 */
#include "menus/tutorial_state_machine.h"

#include "core/profile_keys.h"
#include "menus/character_system.h"
#include "menus/menu_sounds.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"

namespace game {

namespace {
// An object the scene left unset is skipped, so the guide goes on without it.
void show(engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
} // namespace

void TutorialStateMachine::describe(engine::TypeBuilder<TutorialStateMachine>& t) {
    t.base<engine::Component>()
        .field("buttonGroup", &TutorialStateMachine::buttonGroup)
        .field("welcomePanel", &TutorialStateMachine::welcomePanel)
        .field("howToChangeCharacterGroup", &TutorialStateMachine::howToChangeCharacterGroup)
        .field("howToChangeCharacterLeftArrow", &TutorialStateMachine::howToChangeCharacterLeftArrow)
        .field("howToUnlockGroup", &TutorialStateMachine::howToUnlockGroup)
        .field("howToPlayGroup", &TutorialStateMachine::howToPlayGroup)
        .field("dailyRewardBtn", &TutorialStateMachine::dailyRewardBtn)
        .field("MAX_NUM_PRESS", &TutorialStateMachine::MAX_NUM_PRESS)
        .op("ShowWelcomePanel", &TutorialStateMachine::ShowWelcomePanel)
        .op("Next", &TutorialStateMachine::Next)
        .op("ChangeCharacter", &TutorialStateMachine::ChangeCharacter)
        .op("UnlockBtnClick", &TutorialStateMachine::UnlockBtnClick)
        .op("FinishTutorial", &TutorialStateMachine::FinishTutorial);
}

// The flag is created as 1 only when the key is absent, so a stored 0 survives. With no store
// isFirstimePlay stays false and Start does not open the guide.
void TutorialStateMachine::Awake() {
    instance = this;
    engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    if (!store->has(profile::kFirstTime)) {
        store->setInt(profile::kFirstTime, 1);
        store->save();
    }
    isFirstimePlay = store->getInt(profile::kFirstTime) == 1;
}

// The welcome card comes up before the player can press anything else, and only on a first run.
void TutorialStateMachine::Start() {
    if (isFirstimePlay) ShowWelcomePanel();
}

void TutorialStateMachine::ShowWelcomePanel() {
    show(welcomePanel, true);
    show(buttonGroup, false);
    show(dailyRewardBtn, false);
    menu::note(engine(), "guide", {{"step", 1}, {"what", "welcome"}});
}

// currentStep is the step being left, while the note carries the one entered: leaving 1 notes step
// 2.
void TutorialStateMachine::Next() {
    if (!isFirstimePlay) return;
    switch (currentStep) {
    case 1:
        show(welcomePanel, false);
        show(howToChangeCharacterGroup, true);
        menu::note(engine(), "guide", {{"step", 2}, {"what", "browse"}});
        break;
    case 2:
        show(howToChangeCharacterLeftArrow, false);
        show(howToUnlockGroup, true);
        menu::note(engine(), "guide", {{"step", 3}, {"what", "unlock"}});
        break;
    case 3:
        engine().log("ShowPanel tutorial");
        finish("continue");
        break;
    default: break;
    }
    currentStep += 1;
}

void TutorialStateMachine::ChangeCharacter() {
    if (!isFirstimePlay) return;
    numPressLeftRightBtn += 1;
    // Compared with == so that browsing moves the guide once: with MAX_NUM_PRESS at 4, presses 1
    // to 3 just count, press 4 calls Next and press 5 does not.
    if (numPressLeftRightBtn == MAX_NUM_PRESS) Next();
}

void TutorialStateMachine::UnlockBtnClick() {
    if (!isFirstimePlay) return;
    finish("unlock");
}

// Hides the panels of the earlier steps together, because an unlock can end the guide before Next
// has gone through them.
void TutorialStateMachine::finish(const char* how) {
    show(welcomePanel, false);
    show(howToUnlockGroup, false);
    show(howToChangeCharacterGroup, false);
    show(howToPlayGroup, true);
    show(buttonGroup, true);
    show(dailyRewardBtn, true);
    if (engine::SettingsStore* store = engine().services().store) {
        store->setInt(profile::kFirstTime, 0);
        store->save();
    }
    // Over for this visit too: later browses and unlocks move nothing.
    isFirstimePlay = false;
    if (CharacterSystem* roster = CharacterSystem::instance.get()) roster->SaveCurrentId();
    menu::note(engine(), "guide", {{"step", 4}, {"what", "howToPlay"}, {"by", how}});
}

// isFirstimePlay is not checked here: finish has already cleared it by the time it shows this
// panel.
void TutorialStateMachine::FinishTutorial() {
    menu::click();
    show(howToPlayGroup, false);
    menu::note(engine(), "guide", {{"step", 5}, {"what", "done"}});
}

} // namespace game
