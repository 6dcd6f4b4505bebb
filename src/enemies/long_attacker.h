// The long-range attacker: it halts once on first sight of the fighter from afar (its tell: the
// long weapon levelled), then closes in and strikes from its weapon's shorter reach.
#pragma once

#include "enemies/enemy_script.h"

namespace game {

class LongAttacker : public EnemyScript {
    GAME_COMPONENT(LongAttacker)
public:
    bool hasStop = false;
    float originalAttackLength = 0.4f; // the reach once it has halted
    float originalSpeed = 0;
    bool hasTouchPlayer = false;
    float timeStop = 0.3f; // seconds of the halt

    void Start() override;
    void Update() override;
    // A hit during the halt cut its restart short: the stun's end walks it on again.
    void EndStun() override;

    engine::Routine StartMoveAgain();

protected:
    float distanceWhenStop = 0;
};

} // namespace game
