/*
 * Runs the grid on which a fighter is chosen or bought, its tiles, and a picture that follows the
 * stored choice. The controller loads and checks the stored index once in prepare, which each tile
 * triggers through Start before it reads currentIndex or the unlock flags. A click on a tile goes
 * to SelectChar for an unlocked fighter, to UnlockChar for an affordable one, and otherwise
 * reports a refusal. The stored index under kIndexPlayer is shared: SelectChar writes it and
 * CharIcon reads it each frame.
 */
#include "menus/char_selection_controler.h"

#include "core/data_script.h"
#include "core/profile_keys.h"
#include "core/records.h"
#include "core/roster.h"
#include "menus/character_system.h"
#include "menus/menu_controler.h"
#include "menus/menu_sounds.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"

namespace game {

void CharSelectionControler::describe(engine::TypeBuilder<CharSelectionControler>& t) {
    t.base<engine::Component>()
        .field("icons", &CharSelectionControler::icons)
        .field("sprite", &CharSelectionControler::sprite)
        .field("charButtons", &CharSelectionControler::charButtons)
        .field("alertPanel", &CharSelectionControler::alertPanel)
        .field("isUnlockAllMode", &CharSelectionControler::isUnlockAllMode)
        .op("SelectChar", &CharSelectionControler::SelectChar)
        .op("Play", &CharSelectionControler::Play)
        .op("SelectButtonClick", &CharSelectionControler::SelectButtonClick)
        .op("SetSprite", &CharSelectionControler::SetSprite)
        .op("ShowAlertPanel", &CharSelectionControler::ShowAlertPanel);
}

void CharSelectionControler::Awake() { instance = this; }

void CharSelectionControler::Start() { prepare(); }

// Runs once, before the first tile's own preparation (the tiles read currentIndex).
void CharSelectionControler::prepare() {
    if (prepared_) return;
    // Set before the store is looked at, so a call without a store isn't repeated later and
    // currentIndex keeps the value it had.
    prepared_ = true;
    engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    if (!store->has(profile::kIndexPlayer)) store->setInt(profile::kIndexPlayer, -1);
    // A stored choice outside the roster (an edit, a shorter roster) reads as no choice at all.
    const int last = int(charButtons.size()) - 1;
    currentIndex = DataScript::clampIndex(engine(), profile::kIndexPlayer,
                                          store->getInt(profile::kIndexPlayer), -1, last, -1);
    if (currentIndex == -1) {
        // The fallback to the first tile isn't written back here: the stored choice changes only
        // when SelectChar runs.
        currentIndex = 0;
        if (!charButtons.empty()) currentSelectedButton = charButtons[0];
        if (CharButton* first = currentSelectedButton.get()) first->SwitchOn();
    } else {
        currentSelectedButton = charButtons[size_t(currentIndex)];
    }
    // The flags are put in place before the tiles ask HasUnlock, which treats only a stored 1 as
    // unlocked.
    CharacterSystem::EnsureUnlockFlags(*store, Roster::of(engine()).count());
    // Stops at the shorter list, so a tile without an icon keeps its own picture.
    for (size_t i = 0; i < icons.size() && i < charButtons.size(); ++i)
        if (CharButton* b = charButtons[i].get())
            if (engine::Image* icon = b->charIcon.get()) icon->picture = icons[i];
}

bool CharSelectionControler::HasUnlock(int index) {
    if (isUnlockAllMode) return true;
    engine::SettingsStore* store = engine().services().store;
    return store && store->getInt(profile::unlockKey(index)) == 1;
}

int CharSelectionControler::GetCharPrice(int indexOfChar) {
    return Roster::of(engine()).gridPrice(indexOfChar);
}

bool CharSelectionControler::CanUnlock(int indexOfChar) {
    DataScript* data = DataScript::Instance.get();
    return data && data->GetCoin() >= GetCharPrice(indexOfChar);
}

void CharSelectionControler::SelectChar(int indexOfChar) {
    // Only the bounds are checked; whether the fighter is unlocked is for the caller to settle, as
    // Click and UnlockChar do.
    if (indexOfChar < 0 || size_t(indexOfChar) >= charButtons.size()) return;
    // Off comes before on, so choosing the tile that is already chosen leaves it lit.
    if (CharButton* old = currentSelectedButton.get()) old->SWitchOff();
    currentIndex = indexOfChar;
    currentSelectedButton = charButtons[size_t(indexOfChar)];
    if (CharButton* b = currentSelectedButton.get()) b->SwitchOn();
    if (engine::SettingsStore* store = engine().services().store) {
        store->setInt(profile::kIndexPlayer, currentIndex);
        store->save();
    }
}

bool CharSelectionControler::UnlockChar(int index) {
    DataScript* data = DataScript::Instance.get();
    const int price = GetCharPrice(index);
    // A failed sale returns before the selection changes; a sale that goes through also selects
    // and saves the fighter.
    if (!data || !data->BuyUnlock(profile::unlockKey(index), price)) return false;
    menu::note(engine(), "unlock", {{"id", index}, {"price", price}, {"screen", "grid"}});
    currentIndex = index;
    SelectChar(index);
    return true;
}

void CharSelectionControler::Play() {
    // The choice is handed over before the scene load is asked for, so that it is set when the
    // next scene starts.
    if (DataScript* data = DataScript::Instance.get()) data->SetCurrentId(currentIndex);
    menu::unlockSound();
    engine().loadScene(1);
}

void CharSelectionControler::SelectButtonClick(int i) {
    if (!HasUnlock(i)) {
        engine().log("Chua unlock");
        return;
    }
    // Changes the index alone: the lit tile and the stored choice stay as they were until
    // SelectChar.
    currentIndex = i;
}

void CharSelectionControler::SetSprite() {
    engine::Image* image = sprite.get();
    if (image && currentIndex >= 0 && size_t(currentIndex) < icons.size())
        image->picture = icons[size_t(currentIndex)];
}

void CharSelectionControler::ShowAlertPanel() {
    if (engine::GameObject* o = alertPanel.get()) o->setActive(true);
}

// ---- one tile ----

void CharButton::describe(engine::TypeBuilder<CharButton>& t) {
    t.base<engine::Component>()
        .field("indexOfChar", &CharButton::indexOfChar)
        .field("backgroundImg", &CharButton::backgroundImg)
        .field("charIcon", &CharButton::charIcon)
        .field("priceInfo", &CharButton::priceInfo)
        .field("lockBtn", &CharButton::lockBtn)
        .field("recordInfo", &CharButton::recordInfo)
        .op("Click", &CharButton::Click);
}

void CharButton::Start() {
    CharSelectionControler* grid = CharSelectionControler::instance.get();
    if (!grid) return;
    grid->Start(); // the controller prepares first, whatever the order of creation
    refreshLock();
    if (indexOfChar == grid->currentIndex)
        SwitchOn();
    else
        SWitchOff();
}

// The carousel may have sold this fighter while the grid was closed.
void CharButton::OnEnable() {
    // The first enabling can come before Start, when the grid may not be prepared; Start does its
    // own refresh.
    if (started()) refreshLock();
}

void CharButton::refreshLock() {
    CharSelectionControler* grid = CharSelectionControler::instance.get();
    if (!grid) return;
    const bool unlocked = grid->HasUnlock(indexOfChar);
    if (engine::GameObject* lock = lockBtn.get()) lock->setActive(!unlocked);
    if (engine::Text* price = priceInfo.get()) price->text = std::to_string(grid->GetCharPrice(indexOfChar));
    if (engine::Text* record = recordInfo.get()) {
        const engine::SettingsStore* store = engine().services().store;
        const FighterRecord r = store ? readRecord(*store, indexOfChar) : FighterRecord{};
        // A best wave of 7 shows as "Wave 7", but only on an unlocked tile; a record of 0 leaves
        // the text empty.
        record->text = unlocked && r.bestWave > 0 ? "Wave " + std::to_string(r.bestWave) : "";
    }
}

void CharButton::SwitchOn() {
    if (engine::Image* bg = backgroundImg.get()) bg->color.a = 1;
}

void CharButton::SWitchOff() {
    // Alpha alone tells the chosen tile from the rest, 1 against 0.45.
    if (engine::Image* bg = backgroundImg.get()) bg->color.a = 0.45f;
}

void CharButton::Click() {
    CharSelectionControler* grid = CharSelectionControler::instance.get();
    if (!grid) return;
    if (grid->HasUnlock(indexOfChar)) {
        grid->SelectChar(indexOfChar);
        menu::click();
        return;
    }
    // The purchase is tried only if the wallet covers the price: 300 coins against 500 skips
    // UnlockChar and falls to the refusal, as does a sale that fails in BuyUnlock.
    if (grid->CanUnlock(indexOfChar) && grid->UnlockChar(indexOfChar)) {
        SwitchOn();
        refreshLock(); // the lock goes, the record shows
        menu::unlockSound();
        return;
    }
    menu::note(engine(), "saleRefused",
               {{"what", "fighter " + std::to_string(indexOfChar)},
                {"price", grid->GetCharPrice(indexOfChar)},
                {"wallet", DataScript::coin}});
    if (MenuControler* m = MenuControler::instance.get()) m->ShowAlertPanel();
    menu::click();
    if (engine::Button* b = gameObject().GetComponent<engine::Button>()) b->refuse();
}

void CharIcon::describe(engine::TypeBuilder<CharIcon>& t) {
    t.base<engine::Component>().field("charSprites", &CharIcon::charSprites).field("img", &CharIcon::img);
}

void CharIcon::Update() {
    engine::SettingsStore* store = engine().services().store;
    engine::Image* image = img.get();
    if (!store || !image) return;
    // The -1 that prepare stores for no choice fails the test below, so the picture stays as it
    // was.
    const int index = store->getInt(profile::kIndexPlayer);
    // A stored index outside the list shows nothing new (it was reported where the grid read it).
    if (index < 0 || size_t(index) >= charSprites.size()) return;
    // Comparing names first means the picture is assigned only when the choice has changed, though
    // this runs each frame.
    if (image->picture.name != charSprites[size_t(index)].name) image->picture = charSprites[size_t(index)];
}

} // namespace game
