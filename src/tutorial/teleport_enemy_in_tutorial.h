// The tutorial's teleporting enemy: a hit it survives makes it vanish and reappear on the
// fighter's other side, where the tutorial asks for the next tap.
#pragma once

#include "tutorial/enemy_in_tutorial.h"

namespace game {

class TeleportEnemyInTutorial : public EnemyInTutorial {
    GAME_COMPONENT(TeleportEnemyInTutorial)
public:
    float teleportDistance = 1.6f;
    bool isTeleporting = false;
    float floatCooldown = 0;
    float FLOAT_COOLDOWN = 0.6f;

    using EnemyInTutorial::Die;
    void Die() override;
    void Die(int damage) override;

    // Animation events of "Teleport" and "Appear".
    void Teleport();
    void ChangeTagToAppear();
    void SetNonTeleporting();

protected:
    void walkAndBob() override;
};

} // namespace game
