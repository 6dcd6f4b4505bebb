/*
 * Hands out an enemy's loot from a single random draw. DropItem walks the four thresholds in
 * order, and the first one the draw doesn't exceed picks the branch, which shows an effect,
 * credits the gain, plays a sound and writes a trace line. The effects, sound, item and coin
 * singletons are each tested for null on their own, so a scene without one of them still gets the
 * rest of the drop.
 */
#include "enemies/item_drop.h"

#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/ui_item.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/item.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"

namespace game {

void ItemDrop::describe(engine::TypeBuilder<ItemDrop>& t) {
    t.base<engine::Component>()
        .field("percentLife", &ItemDrop::percentLife)
        .field("percentMana", &ItemDrop::percentMana)
        .field("percentCoin", &ItemDrop::percentCoin)
        .field("percentWeapon", &ItemDrop::percentWeapon)
        .field("coinValue", &ItemDrop::coinValue)
        .field("lifeValue", &ItemDrop::lifeValue)
        .field("manaValue", &ItemDrop::manaValue)
        .field("weaponValue", &ItemDrop::weaponValue)
        .op("DropItem", &ItemDrop::DropItem);
}

namespace {
void traceDrop(engine::Engine& e, const char* kind) {
    if (e.tracing()) e.traceLine("drop").text("kind", kind);
}
} // namespace

void ItemDrop::DropItem() {
    const float draw = engine().services().random->value();
    const engine::Vec3 at = transform().position();
    SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
    SoundManager* sound = SoundManager::Instance.get();
    // With thresholds 0.1, 0.2, 0.6 and 0.7, a draw of 0.35 fails the first two tests and lands on
    // coins, whose chance is 0.6 - 0.2 = 0.4; a draw above 0.7 drops nothing. A kind whose
    // threshold is no higher than an earlier one never drops.
    if (draw <= percentLife) {
        if (fx) fx->GenHealth(at);
        if (HealthItem* item = HealthItem::instance.get()) item->AddItem();
        if (sound) sound->MakeHealSound();
        traceDrop(engine(), "health");
    } else if (draw <= percentMana) {
        if (fx) fx->GenMana(at);
        if (ManaItem* item = ManaItem::Instance.get()) item->AddItem();
        if (sound) sound->MakeHealSound();
        traceDrop(engine(), "mana");
    } else if (draw <= percentCoin) {
        if (fx) fx->GenCoin(at);
        if (sound) sound->MakeCoinSound();
        if (GameController* gc = GameController::Instance.get()) gc->AddCoinWhenKillEnemy(coinValue);
        traceDrop(engine(), "coin");
    } else if (draw <= percentWeapon) {
        if (fx) fx->GenWeapon(at);
        if (sound) sound->MakeSwordSound();
        if (DataScript* data = DataScript::Instance.get()) data->BuyItem();
        if (UI_Item* ui = UI_Item::instance.get()) ui->UpdateItem();
        traceDrop(engine(), "weapon");
    }
}

} // namespace game
