// The charger: it halts at a distance, crouches ("PrepareFastAttack"), then rushes through the
// fighter and keeps charging from edge to edge, hurting him at most once a pass.
#pragma once

#include "enemies/enemy_script.h"

namespace game {

class FastAttackEnemy : public EnemyScript {
    GAME_COMPONENT(FastAttackEnemy)
public:
    bool hasStop = false;
    float originalAttackLength = 0.4f;
    float originalSpeed = 0;
    float fastAttackSpeed = 6;
    bool hasTouchPlayer = false;
    engine::Ref<engine::GameObject> rayOrigion; // where its probe starts

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void MulSpeed(float ratio) override;
    // A hit during the crouch cut it short before the rush: the stun's end crouches again.
    void EndStun() override;

    // The end of "PrepareFastAttack": the rush.
    void FastAttack();
    bool charging() const { return charging_; }

protected:
    float distanceWhenStop = 0;

private:
    bool charging_ = false;
};

} // namespace game
