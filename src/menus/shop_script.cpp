/*
 * Sells items and health upgrades against the wallet and shows the stock and the random-wave
 * switch. ShopScript's Update redraws the health bar from DataScript each frame; its buying ops
 * check the sale first, then end in either refuse or sold, which passes the new total and the
 * price to DataScript. ItemInShopScript reads the counts back on its own Update, so a sale doesn't
 * have to notify the labels.
 */
#include "menus/shop_script.h"

#include <string>

#include "core/data_script.h"
#include "core/profile_keys.h"
#include "menus/menu_controler.h"
#include "menus/menu_sounds.h"
#include "platform/game_object.h"

namespace game {

namespace {
// What the health bar shows at each level the shop knows: its label and how much the cover hides.
struct HealthLevel {
    int level;
    const char* label;
    // Used as the cover's x scale: 1 leaves it at full width, 0.5 at half, and 0 makes it vanish.
    float cover;
};
constexpr HealthLevel kHealthLevels[] = {{4, "4/6", 1.0f}, {5, "5/6", 0.5f}, {6, "6/6", 0.0f}};
constexpr int kTopHealthLevel = 6;
} // namespace

void ShopScript::describe(engine::TypeBuilder<ShopScript>& t) {
    t.base<engine::Component>()
        .field("healthPrice", &ShopScript::healthPrice)
        .field("manaPrice", &ShopScript::manaPrice)
        .field("itemPrice", &ShopScript::itemPrice)
        .field("black", &ShopScript::black)
        .field("upgradeBtn", &ShopScript::upgradeBtn)
        .field("priceText", &ShopScript::priceText)
        .field("currentHealthText", &ShopScript::currentHealthText)
        .field("healthBtn", &ShopScript::healthBtn)
        .field("manaBtn", &ShopScript::manaBtn)
        .field("itemBtn", &ShopScript::itemBtn)
        .op("BuyHealth", &ShopScript::BuyHealth)
        .op("BuyMana", &ShopScript::BuyMana)
        .op("BuyItem", &ShopScript::BuyItem)
        .op("UpgradeHealth", &ShopScript::UpgradeHealth);
}

void ShopScript::Update() {
    DataScript* data = DataScript::Instance.get();
    if (!data) return;
    currentHealth = data->GetCurrentHealth();
    for (const HealthLevel& l : kHealthLevels) {
        // A level outside the table, below 4 or above 6, matches no row and leaves the bar and
        // button as they were.
        if (l.level != currentHealth) continue;
        if (engine::Text* t = currentHealthText.get()) t->text = l.label;
        if (engine::GameObject* cover = black.get()) cover->transform.setLocalScale({l.cover, 1, 1});
        if (engine::Button* b = upgradeBtn.get()) {
            b->interactable = l.level < kTopHealthLevel;
            // The label is changed at the top level alone; below it the button keeps the text it
            // had.
            if (engine::Text* label = b->gameObject().GetComponentInChildren<engine::Text>())
                if (l.level == kTopHealthLevel) label->text = "max";
        }
        if (engine::Text* p = priceText.get()) p->gameObject().setActive(l.level < kTopHealthLevel);
    }
    // Runs for unlisted levels too, where the price reads 0. At level 6 the text is also 0, but
    // its object was switched off above.
    if (engine::Text* p = priceText.get()) p->text = std::to_string(GetHealthPrice());
}

// Works from the cached currentHealth, so a caller that needs the true price must refresh that
// first, as UpgradeHealth does.
int ShopScript::GetHealthPrice() {
    if (currentHealth == 4) return 5000;
    if (currentHealth == 5) return 10000;
    return 0;
}

// A refused sale is a click and a shake of its button; a wallet short of the price also says so.
bool ShopScript::refuse(const char* what, int price, engine::Ref<engine::Button>& button) {
    menu::note(engine(), "saleRefused", {{"what", what}, {"price", price}, {"wallet", DataScript::coin}});
    menu::click();
    if (engine::Button* b = button.get()) b->refuse();
    // Tells a short wallet from other refusals: with 500 coins and the health stock full, the
    // button shakes but no alert comes up. A price of 0 doesn't raise it either.
    if (price > 0 && DataScript::coin < price)
        if (MenuControler* m = MenuControler::instance.get()) m->ShowAlertPanel();
    return false;
}

// The goods and the payment reach storage in one save: a crash between two saves once kept the
// coins paid and lost the goods.
void ShopScript::sold(const char* what, int price, const char* key, int value) {
    DataScript::Instance->Buy(key, value, price);
    menu::note(engine(), "sale", {{"what", what}, {"price", price}, {"wallet", DataScript::coin}});
}

void ShopScript::BuyHealth() {
    DataScript* data = DataScript::Instance.get();
    // The null test comes first so the limit is asked of a real object. A wallet equal to the
    // price passes: 100 coins buy one item at 100.
    if (!data || !data->CanBuyHealth() || DataScript::coin < healthPrice) {
        refuse("health", healthPrice, healthBtn);
        return;
    }
    menu::healSound();
    sold("health", healthPrice, profile::kNumItemHealth, data->GetNumItemHealth() + 1);
}

void ShopScript::BuyMana() {
    DataScript* data = DataScript::Instance.get();
    if (!data || !data->CanBuyMana() || DataScript::coin < manaPrice) {
        refuse("mana", manaPrice, manaBtn);
        return;
    }
    menu::healSound();
    sold("mana", manaPrice, profile::kNumItemMana, data->GetNumItemMana() + 1);
}

void ShopScript::BuyItem() {
    DataScript* data = DataScript::Instance.get();
    if (!data || DataScript::coin < itemPrice) {
        refuse("weapons", itemPrice, itemBtn);
        return;
    }
    menu::swordSound();
    // The total is worked out before the count in memory rises: with 20 held, 30 is passed on and
    // item then becomes 30. Raising item first would pass 40.
    sold("weapons", itemPrice, profile::kItem, DataScript::item + 10);
    DataScript::item += 10;
}

// Only the levels with a price are for sale: a level with none (6, or a value the frame step has
// not read yet) would otherwise be given away and pushed past 6.
void ShopScript::UpgradeHealth() {
    DataScript* data = DataScript::Instance.get();
    // Rereads the level so the price matches the profile now, not at the last frame. At level 5
    // with 10000 coins, the price is 10000, the sale passes and 6 is stored.
    if (data) currentHealth = data->GetCurrentHealth();
    const int price = GetHealthPrice();
    if (!data || price <= 0 || currentHealth >= kTopHealthLevel || DataScript::coin < price) {
        refuse("healthUpgrade", price, upgradeBtn);
        return;
    }
    menu::healSound();
    sold("healthUpgrade", price, profile::kCharacterHealth, currentHealth + 1);
}

void ItemInShopScript::describe(engine::TypeBuilder<ItemInShopScript>& t) {
    t.base<engine::Component>()
        .field("numItem", &ItemInShopScript::numItem)
        .field("kind", &ItemInShopScript::kind);
}

void ItemInShopScript::Update() {
    DataScript* data = DataScript::Instance.get();
    // The weapon count is the starting value and stays for an unrecognised kind, or when there is
    // no DataScript to ask.
    int count = DataScript::item;
    if (data && kind == "health")
        count = data->GetNumItemHealth();
    else if (data && kind == "mana")
        count = data->GetNumItemMana();
    const std::string stock = std::to_string(count);
    if (engine::Text* t = numItem.get(); t && t->text != stock) t->text = stock;
}

void TogleRandomMode::describe(engine::TypeBuilder<TogleRandomMode>& t) {
    t.base<engine::Component>()
        .field("togle", &TogleRandomMode::togle)
        .op("TogleClick", &TogleRandomMode::TogleClick);
}

void TogleRandomMode::Start() {
    DataScript* data = DataScript::Instance.get();
    // Switches on but not off, so the scene's toggle has to start off. Setting it without
    // notifying keeps this from counting as a player's click.
    if (engine::Toggle* sw = togle.get(); sw && data && data->IsEnableRandomMode())
        sw->setIsOnWithoutNotify(true);
}

void TogleRandomMode::TogleClick() {
    if (SoundManager* s = menu::sounds()) s->MakeNormalSound(s->switchSound);
    DataScript* data = DataScript::Instance.get();
    engine::Toggle* sw = togle.get();
    if (!data || !sw) return;
    // isOn is taken as the state after the click, so the toggle must have flipped before this op
    // runs.
    if (sw->isOn)
        data->TurnOnRandomMode();
    else
        data->TurnOffRandomMode();
}

} // namespace game
