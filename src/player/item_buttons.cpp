/*
 * Turns presses of the item buttons into uses of the fighter's items and shows the player when one
 * is refused. Each Use looks the item up if Start did not find it, then ignores the press when
 * there is no living fighter. The health button detects a refusal afterwards from an unchanged
 * stock, while the mana button asks beforehand.
 */
#include "player/item_buttons.h"

#include "platform/game_object.h"
#include "player/button_refusal.h"
#include "player/item.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/abstract_button_skill.h"

namespace game {

void Btn_HealthItem::describe(engine::TypeBuilder<Btn_HealthItem>& t) {
    t.base<engine::Component>().op("Use", &Btn_HealthItem::Use);
}

void Btn_ManaItem::describe(engine::TypeBuilder<Btn_ManaItem>& t) {
    t.base<engine::Component>().field("buttons", &Btn_ManaItem::buttons).op("Use", &Btn_ManaItem::Use);
}

namespace {
bool fighterDefeated() {
    PlayerController* p = PlayerController::Instance.get();
    return !p || p->isDie;
}
} // namespace

void Btn_HealthItem::Start() { healthItem = HealthItem::instance; }

void Btn_HealthItem::Use() {
    // A button that was never enabled (or started before the fighter came) finds the item now.
    if (!healthItem) healthItem = HealthItem::instance;
    HealthItem* item = healthItem.get();
    if (!item || fighterDefeated()) return;
    const int before = item->currentNum;
    item->UseItem(); // heals, or clicks and keeps the item
    // An empty stock takes precedence as the reason: 0 items at full health gives "noStock", 2
    // items at full health gives "fullHealth".
    if (item->currentNum == before) refusePress(*this, before <= 0 ? "noStock" : "fullHealth");
}

void Btn_ManaItem::Start() { manaItem = ManaItem::Instance; }

void Btn_ManaItem::Use() {
    if (!manaItem) manaItem = ManaItem::Instance;
    ManaItem* item = manaItem.get();
    if (!item || fighterDefeated()) return;
    // Checked here because ManaItem::UseItem gives no sign of a refusal.
    if (!item->CanUseMana()) {
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeClickSound();
        refusePress(*this, "noStock");
        return;
    }
    // One item pays for the whole list, and it is spent even if no entry has a button to ready.
    item->UseItem();
    for (engine::Ref<engine::GameObject>& entry : buttons) {
        engine::GameObject* obj = entry.get();
        AbstractButtonSkill* button = obj ? obj->GetComponent<AbstractButtonSkill>() : nullptr;
        if (!button) continue;
        // Set before BuffMana, so that call already finds the cool-down below zero.
        button->coolTime = -1;
        button->BuffMana();
    }
}

} // namespace game
