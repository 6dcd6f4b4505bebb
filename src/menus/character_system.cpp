/*
 * Runs a wrap-around roster carousel whose shown fighter is the static currentId. Start, Next and
 * Previous change that id and then redraw what depends on it through showCurrent and
 * UpdateUnlockButtonText; nothing here polls for changes. Ownership is read from the settings
 * store on each query, so a purchase needs only a fresh label afterwards. Buying goes through
 * DataScript, and the tutorial, when there is one, hears of a move or a purchase after the screen
 * has been updated.
 */
#include "menus/character_system.h"

#include "core/data_script.h"
#include "core/profile_keys.h"
#include "core/records.h"
#include "core/roster.h"
#include "menus/menu_sounds.h"
#include "menus/tutorial_state_machine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "presentation/sound_manager.h"

namespace game {

namespace {

SoundManager* sound() { return SoundManager::Instance.get(); }

} // namespace

void CharacterSystem::describe(engine::TypeBuilder<CharacterSystem>& t) {
    t.base<engine::Component>()
        .field("maxId", &CharacterSystem::maxId)
        .field("sprites", &CharacterSystem::sprites)
        .field("characterImage", &CharacterSystem::characterImage)
        .field("unlockBtnText", &CharacterSystem::unlockBtnText)
        .field("unlockButton", &CharacterSystem::unlockButton)
        .field("recordText", &CharacterSystem::recordText)
        .field("killsText", &CharacterSystem::killsText)
        .op("Next", &CharacterSystem::Next)
        .op("Previous", &CharacterSystem::Previous)
        .op("Unlock", &CharacterSystem::Unlock)
        .op("SaveCurrentId", &CharacterSystem::SaveCurrentId);
}

// An id outside the roster (a negative one too) takes the roster's fallback.
int CharacterSystem::GetPriceOfChar(int id) { return Roster::of(engine()).price(id); }

std::string CharacterSystem::GetCharName(int id) { return Roster::of(engine()).name(id); }

void CharacterSystem::Awake() { instance = this; }

// A flag already present is left alone, so running this at each Start cannot relock a bought
// fighter. If the roster grows from 5 to 6, only the flag of id 5 is written.
void CharacterSystem::EnsureUnlockFlags(engine::SettingsStore& store, int fighters) {
    for (int i = 0; i < fighters; ++i) {
        const profile::ProfileKey flag = profile::unlockFlag(i);
        if (!store.has(flag.key)) store.setInt(flag.key, flag.firstRun);
    }
    store.save();
}

void CharacterSystem::Start() {
    const int fighters = Roster::of(engine()).count();
    // A maxId of 0 or more is kept as configured; a negative one becomes the roster's last id, 5
    // for six fighters.
    if (maxId < 0) maxId = fighters - 1;
    if (engine::SettingsStore* store = engine().services().store) EnsureUnlockFlags(*store, fighters);
    // The carousel starts on the stored fighter, held to the roster: an id an edit put outside it
    // would show no name, ask a price for no one and refuse Play for good.
    if (DataScript* data = DataScript::Instance.get())
        currentId = DataScript::clampIndex(engine(), profile::kCurrentId, data->GetCurrentId(), 0, maxId, 0);
    showCurrent();
    UpdateUnlockButtonText();
}

// Start settles maxId, but a press in the menu's first frame comes before it.
int CharacterSystem::lastId() { return maxId >= 0 ? maxId : Roster::of(engine()).count() - 1; }

// Only a stored 1 counts as unlocked; another value, or no store at all, reads as locked.
bool CharacterSystem::HasUnlock(int id) {
    engine::SettingsStore* store = engine().services().store;
    return store && store->getInt(profile::unlockKey(id)) == 1;
}

bool CharacterSystem::CanPlay() { return HasUnlock(currentId); }

void CharacterSystem::SaveCurrentId() {
    if (DataScript* data = DataScript::Instance.get()) data->SetCurrentId(currentId);
}

void CharacterSystem::Next() {
    if (SoundManager* s = sound()) s->MakeClickSound();
    currentId += 1;
    // With lastId 5, a step on from 5 gives 6 and lands on 0.
    if (currentId > lastId()) currentId = 0;
    showCurrent();
    UpdateUnlockButtonText();
    if (TutorialStateMachine* guide = TutorialStateMachine::instance.get()) guide->ChangeCharacter();
}

void CharacterSystem::Previous() {
    if (SoundManager* s = sound()) s->MakeClickSound();
    currentId -= 1;
    // A step back from 0 gives -1, which becomes lastId.
    if (currentId < 0) currentId = lastId();
    showCurrent();
    UpdateUnlockButtonText();
    if (TutorialStateMachine* guide = TutorialStateMachine::instance.get()) guide->ChangeCharacter();
}

void CharacterSystem::Unlock() {
    const int price = GetPriceOfChar(currentId);
    DataScript* data = DataScript::Instance.get();
    // A refusal, or a missing DataScript, leaves through this branch before the label or the
    // tutorial is touched.
    if (!data || !data->BuyUnlock(profile::unlockKey(currentId), price)) {
        menu::note(engine(), "saleRefused",
                   {{"what", "fighter " + std::to_string(currentId)},
                    {"price", price},
                    {"wallet", DataScript::coin}});
        if (SoundManager* s = sound()) s->MakeClickSound();
        return;
    }
    menu::note(engine(), "unlock", {{"id", currentId}, {"price", price}, {"screen", "carousel"}});
    if (SoundManager* s = sound()) s->MakeUnlockSound();
    // Swaps the price for the name and disables the button, so it cannot be pressed again for an
    // owned fighter.
    UpdateUnlockButtonText();
    if (TutorialStateMachine* guide = TutorialStateMachine::instance.get()) guide->UnlockBtnClick();
}

// Has to run after each change of currentId or of its unlock flag, because the label and the
// button keep their last state until then.
void CharacterSystem::UpdateUnlockButtonText() {
    bool unlocked = HasUnlock(currentId);
    if (engine::Text* label = unlockBtnText.get())
        label->text = unlocked ? GetCharName(currentId) : std::to_string(GetPriceOfChar(currentId));
    if (engine::Button* button = unlockButton.get()) button->interactable = !unlocked;
}

// The record belongs to the shown fighter, while the kill count is read without an id and so does
// not change as the carousel moves. Without a store both labels keep their text.
void CharacterSystem::ShowRecords() {
    const engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    if (engine::Text* label = recordText.get()) {
        const FighterRecord r = readRecord(*store, currentId);
        label->text =
            r.any() ? "Best: wave " + std::to_string(r.bestWave) + ", score " + std::to_string(r.bestScore)
                    : "No record yet";
    }
    if (engine::Text* label = killsText.get()) label->text = "Kills: " + std::to_string(readKills(*store));
}

void CharacterSystem::showCurrent() {
    ShowRecords();
    engine::Image* image = characterImage.get();
    // The empty list has to return before the clamp: its upper bound would be -1 and there would
    // be no picture 0 to fall back on. With 4 pictures, id 5 shows picture 0.
    if (!image || sprites.empty()) return;
    // A stored id outside the list shows the first picture; the id itself is kept as it is.
    int shown = DataScript::clampIndex(engine(), "currentId", currentId, 0, int(sprites.size()) - 1, 0);
    image->picture = sprites[size_t(shown)];
}

} // namespace game
