#include "player/item.h"

#include <algorithm>

#include "core/data_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"

namespace game {

void Item::describe(engine::TypeBuilder<Item>& t) {
    t.base<engine::Component>()
        .field("currentNum", &Item::currentNum)
        .op("AddItem", &Item::AddItem)
        .op("UseItem", &Item::UseItem)
        .op("SaveData", &Item::SaveData);
}

void HealthItem::describe(engine::TypeBuilder<HealthItem>& t) {
    t.base<Item>().field("effect", &HealthItem::effect).op("SetTxtNumHealth", &HealthItem::SetTxtNumHealth);
}

void ManaItem::describe(engine::TypeBuilder<ManaItem>& t) {
    t.base<Item>().field("effect", &ManaItem::effect).op("SetTxtNumHealth", &ManaItem::SetTxtNumHealth);
}

namespace {
// The counter's text on the button the HUD tags for that item; null when the scene has none.
engine::Text* buttonText(engine::Engine& e, const char* tag) {
    engine::GameObject* button = e.findWithTag(tag);
    return button ? button->GetComponentInChildren<engine::Text>() : nullptr;
}

DataScript* profile(engine::Component& who) {
    DataScript* data = DataScript::Instance.get();
    if (!data)
        who.engine().log(who.gameObject().path() + ": " + who.type().name +
                         " needs the profile's DataScript (made by the menu scene); the stock is not kept");
    return data;
}
} // namespace

// ---- health ----

void HealthItem::Awake() { instance = this; }

void HealthItem::Start() {
    playerController = gameObject().GetComponent<PlayerController>();
    txt_numHealth = buttonText(engine(), "HealthButton");
    if (DataScript* data = profile(*this)) currentNum = data->GetNumItemHealth();
    SetTxtNumHealth(currentNum);
}

void HealthItem::AddItem() {
    currentNum = std::min(currentNum + 1, kMaxStock);
    SaveData(currentNum);
    SetTxtNumHealth(currentNum);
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
    currentNum = std::min(currentNum + 1, kMaxStock);
    SaveData(currentNum);
    SetTxtNumHealth(currentNum);
}

void ManaItem::SaveData(int num) {
    if (DataScript* data = profile(*this)) data->SaveItemMana(num);
}

void ManaItem::SetTxtNumHealth(int mana) {
    if (engine::Text* t = txt_numMana.get()) t->text = std::to_string(mana);
}

} // namespace game
