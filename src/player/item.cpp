/*
 * Holds the health and mana stock and keeps three copies of each count in step: currentNum, the
 * profile and the button's label. Start loads the count from the profile; after that, AddItem and
 * UseItem change currentNum first and then pass it to SaveData and SetTxtNumHealth. A missing
 * label, effect or sound skips only that part of the work. Without a profile the count still works
 * in memory, but it is not stored.
 */
#include "player/item.h"

#include <algorithm>

#include "core/data_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

void Item::describe(engine::TypeBuilder<Item>& t) {
    t.base<engine::Component>()
        .field("currentNum", &Item::currentNum)
        .op("AddItem", &Item::AddItem)
        .op("UseItem", &Item::UseItem)
        .op("SaveData", &Item::SaveData);
}

void HealthItem::describe(engine::TypeBuilder<HealthItem>& t) {
    t.base<Item>()
        .field("effect", &HealthItem::effect)
        .op("UseItemBonus", &HealthItem::UseItemBonus)
        .op("SetTxtNumHealth", &HealthItem::SetTxtNumHealth);
}

void ManaItem::describe(engine::TypeBuilder<ManaItem>& t) {
    t.base<Item>()
        .field("effect", &ManaItem::effect)
        .op("CanUseMana", &ManaItem::CanUseMana)
        .op("SetTxtNumHealth", &ManaItem::SetTxtNumHealth);
}

namespace {
// The counter's text on the button the HUD tags for that item; null when the scene has none.
engine::Text* buttonText(engine::Engine& e, const char* tag) {
    engine::GameObject* button = e.findWithTag(tag);
    return button ? button->GetComponentInChildren<engine::Text>() : nullptr;
}

DataScript* profile(engine::Component& who) {
    DataScript* data = DataScript::Instance.get();
    // Logs at each call, so a scene without the profile reports every attempt to load or save.
    // Callers must still test the result for null.
    if (!data)
        who.engine().log(who.gameObject().path() + ": " + who.type().name +
                         " needs the profile's DataScript (made by the menu scene); the stock is not kept");
    return data;
}

// The fighter the item belongs to: the controller on the same object, or the match's fighter.
PlayerController* fighterOf(engine::Component& item) {
    if (auto* p = item.gameObject().GetComponent<PlayerController>()) return p;
    return PlayerController::Instance.get();
}

bool defeated(engine::Component& item) {
    PlayerController* p = fighterOf(item);
    // No fighter counts as defeated. Callers rely on this: once the check has passed, they use the
    // result of fighterOf without testing it for null.
    return !p || p->isDie;
}

void show(engine::GameObject* effect) {
    if (!effect) return;
    // Its own animation hides it; activating it again restarts it.
    effect->setActive(false);
    effect->setActive(true);
}

void traceUse(engine::Engine& e, const char* item, int left) {
    e.traceLine("itemUsed").text("item", item).integer("left", left);
}

SoundManager* sound() { return SoundManager::Instance.get(); }
} // namespace

// ---- health ----

void HealthItem::Awake() { instance = this; }

void HealthItem::Start() {
    playerController = gameObject().GetComponent<PlayerController>();
    txt_numHealth = buttonText(engine(), "HealthButton");
    // Without a profile, currentNum keeps the value it already has, and the label shows that.
    if (DataScript* data = profile(*this)) currentNum = data->GetNumItemHealth();
    SetTxtNumHealth(currentNum);
}

void HealthItem::AddItem() {
    // A stock of 4 becomes 5, and a stock of 5 stays at 5, so a further drop adds nothing.
    currentNum = std::min(currentNum + 1, kMaxStock);
    SaveData(currentNum);
    SetTxtNumHealth(currentNum);
}

void HealthItem::UseItem() {
    if (defeated(*this)) return;
    PlayerController* p = fighterOf(*this);
    // Refuses an empty stock or a fighter at full health. currentNum must stay unchanged on this
    // path, since Btn_HealthItem::Use compares it before and after to notice the refusal.
    if (currentNum <= 0 || p->currentHealth >= p->maxHealth) {
        if (SoundManager* s = sound()) s->MakeClickSound();
        return;
    }
    if (SoundManager* s = sound()) s->MakeHealSound();
    show(effect.get());
    currentNum -= 1;
    // Cannot pass maxHealth, because the check above let through only a fighter below it. With 3
    // items and health 2 of 5, the use leaves 2 items and health 3. The bar is updated after the
    // change so that it draws the new value.
    p->currentHealth += 1;
    p->UpdateHealthBar();
    SaveData(currentNum);
    SetTxtNumHealth(currentNum);
    traceUse(engine(), "health", currentNum);
}

void HealthItem::UseItemBonus() {
    if (defeated(*this)) return;
    show(effect.get());
    // Heals through the controller and leaves currentNum alone, so there is nothing to save or
    // relabel.
    fighterOf(*this)->IncreaseHealth();
}

void HealthItem::SaveData(int num) {
    if (DataScript* data = profile(*this)) data->SaveItemHealth(num);
}

void HealthItem::SetTxtNumHealth(int health) {
    if (engine::Text* t = txt_numHealth.get()) t->text = std::to_string(health);
}

// ---- mana ----

void ManaItem::Awake() { Instance = this; }

void ManaItem::Start() {
    txt_numMana = buttonText(engine(), "ManaButton");
    if (DataScript* data = profile(*this)) currentNum = data->GetNumItemMana();
    SetTxtNumHealth(currentNum);
}

void ManaItem::AddItem() {
    // Same cap as for health: the count stops at kMaxStock, and the capped value is what gets
    // saved and shown.
    currentNum = std::min(currentNum + 1, kMaxStock);
    SaveData(currentNum);
    SetTxtNumHealth(currentNum);
}

// Btn_ManaItem::Use asks this before it spends anything, and UseItem asks again for other callers.
bool ManaItem::CanUseMana() { return currentNum > 0; }

void ManaItem::UseItem() {
    // Refuses without a sound; the click for an empty stock comes from the button.
    if (defeated(*this) || !CanUseMana()) return;
    if (SoundManager* s = sound()) s->MakeHealSound();
    currentNum -= 1;
    // Saved right after the decrement, so the profile holds the lower count before the effect is
    // shown.
    SaveData(currentNum);
    SetTxtNumHealth(currentNum);
    show(effect.get());
    traceUse(engine(), "mana", currentNum);
}

void ManaItem::SaveData(int num) {
    if (DataScript* data = profile(*this)) data->SaveItemMana(num);
}

void ManaItem::SetTxtNumHealth(int mana) {
    if (engine::Text* t = txt_numMana.get()) t->text = std::to_string(mana);
}

} // namespace game
