// The enemy a hit throws back instead of stunning: it flies a good way back towards where it came
// from, settles, and walks in again. A killing hit flings it with its own forces. The boss is one.
#pragma once

#include "enemies/enemy_script.h"

namespace game {

class PullbackableEnemy : public EnemyScript {
    GAME_COMPONENT(PullbackableEnemy)
public:
    bool isPullback = false; // being thrown back: no walking, no looking for the fighter
    float xForce = 220, yForce = 300;
    bool hasRandomPullBackRange = false; // a fresh distance in [2, 2.8] for every throw-back

    void Update() override;

    using EnemyScript::Die;
    void Die() override;
    void Die(int damage) override;
    engine::Routine PullBack() override;
    // It is never stunned: a "GetHit" that ends mid-throw changes nothing.
    void EndStun() override;

protected:
    // What a hit that leaves health does: the throw-back.
    void ThrowBack();
};

} // namespace game
