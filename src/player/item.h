// The match's stock of health and mana items, kept in the profile (at most five of each) and shown
// on the item buttons. Drops add to it here; using an item comes with the item buttons.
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
    void SaveData(int num) override;
    void SetTxtNumHealth(int mana);
};

} // namespace game
