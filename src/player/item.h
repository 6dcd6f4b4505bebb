// The match's stock of health and mana items, kept in the profile (at most five of each) and shown
// on the item buttons. Drops add to it; the item buttons use it. A defeated fighter neither uses
// nor spends an item, so the stock kept in the profile outlives the match that ends in defeat.
#pragma once

#include <string>

#include "platform/component.h"

namespace engine {
class Text;
}

namespace game {

class PlayerController;

class Item : public engine::Component {
    GAME_COMPONENT(Item)
public:
    static constexpr int kMaxStock = 5;

    int currentNum = 0; // the stock in this match

    // All three do nothing here; each kind of item gives its own.
    virtual void AddItem() {}
    virtual void UseItem() {}
    virtual void SaveData(int /*num*/) {}
};

class HealthItem : public Item {
    GAME_COMPONENT(HealthItem)
public:
    static inline engine::Ref<HealthItem> instance;

    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Text> txt_numHealth; // on the object tagged "HealthButton"
    engine::Ref<engine::GameObject> effect;

    void Awake() override;
    void Start() override;

    void AddItem() override;
    // One health point for one item, while the fighter is alive and hurt; otherwise a click and
    // the item is kept.
    void UseItem() override;
    // A defeated boss's gift: one health point (at most the maximum), the stock untouched; nothing
    // for a defeated fighter.
    void UseItemBonus();
    void SaveData(int num) override;
    void SetTxtNumHealth(int health);
};

class ManaItem : public Item {
    GAME_COMPONENT(ManaItem)
public:
    static inline engine::Ref<ManaItem> Instance;

    engine::Ref<engine::Text> txt_numMana; // on the object tagged "ManaButton"
    engine::Ref<engine::GameObject> effect;

    void Awake() override;
    void Start() override;

    void AddItem() override;
    // Spends one (the buttons' cool-downs are the mana button's business); nothing without stock
    // or for a defeated fighter.
    void UseItem() override;
    bool CanUseMana();
    void SaveData(int num) override;
    void SetTxtNumHealth(int mana);
};

} // namespace game
