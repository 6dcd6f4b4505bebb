// The enemy that vanishes when a hit leaves it health and reappears on the fighter's other side,
// facing him: while it is away (tag "Teleporting") nothing can hit it.
#pragma once

#include "enemies/enemy_script.h"

namespace game {

class TeleportableEnemy : public EnemyScript {
    GAME_COMPONENT(TeleportableEnemy)
public:
    float teleportDistance = 1.5f; // from the fighter, where it reappears
    bool isTeleporting = false;
    float floatCooldown = 0;
    float FLOAT_COOLDOWN = 0.6f;
    float xForce = 220, yForce = 300;

    void Update() override;

    using EnemyScript::Die;
    void Die() override;
    void Die(int damage) override;

    // Animation events of "Teleport" and "Appear".
    void Teleport();
    void ChangeTagToAppear();
    void SetNonTeleporting();
};

} // namespace game
