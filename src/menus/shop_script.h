// The shop panel: health and mana items (at most 5 of each), packs of ten throwing weapons, and the
// two health upgrades (level 4 to 5, 5 to 6). A sale compares its price with the wallet; a refused
// one only clicks and shakes its button. ItemInShopScript shows the weapon stock; TogleRandomMode
// is the random-wave switch.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class ShopScript : public engine::Component {
    GAME_COMPONENT(ShopScript)
public:
    int healthPrice = 100;
    int manaPrice = 100;
    int itemPrice = 150;
    engine::Ref<engine::GameObject> black; // covers the part of the health bar not yet bought
    engine::Ref<engine::Button> upgradeBtn;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> currentHealthText;
    int currentHealth = 4;
    // The buttons that shake when their sale is refused (any may be absent).
    engine::Ref<engine::Button> healthBtn, manaBtn, itemBtn;

    void Update() override;

    void BuyHealth();
    void BuyMana();
    void BuyItem();
    void UpgradeHealth();
    // 5000 at level 4, 10000 at level 5, 0 (not for sale) otherwise.
    int GetHealthPrice();

private:
    bool refuse(const char* what, int price, engine::Ref<engine::Button>& button);
    void sold(const char* what, int price, const char* key, int value);
};

// A stock label of the shop: throwing weapons unless `kind` says "health" or "mana" items.
class ItemInShopScript : public engine::Component {
    GAME_COMPONENT(ItemInShopScript)
public:
    engine::Ref<engine::Text> numItem;
    std::string kind = "weapons";
    void Start() override { Update(); }
    void Update() override;
};

class TogleRandomMode : public engine::Component {
    GAME_COMPONENT(TogleRandomMode)
public:
    engine::Ref<engine::Toggle> togle;
    void Start() override;
    void TogleClick();
};

} // namespace game
