// An enemy's loot: one draw in [0, 1] against rising thresholds decides between a health item, a
// mana item, coins, ten throwing weapons or nothing. Each kind's chance is the gap between its
// threshold and the one before, so a template lists them in rising order.
#pragma once

#include "platform/component.h"

namespace game {

class ItemDrop : public engine::Component {
    GAME_COMPONENT(ItemDrop)
public:
    float percentLife = 0;
    float percentMana = 0;
    float percentCoin = 0;
    float percentWeapon = 0;
    int coinValue = 0; // added to the run's coins by a coin drop
    // What the other drops grant. The granting operations fix these amounts themselves; the
    // fields only record them.
    int lifeValue = 1;
    int manaValue = 1;
    int weaponValue = 10;

    // Once, from the death sequence. Every gain goes straight into the stock or the run; the
    // picture made at the enemy's position only shows it.
    void DropItem();
};

} // namespace game
