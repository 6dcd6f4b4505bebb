// The appearing enemy: it makes an entrance where it stands (its template's first state calls
// Appear), either a plain one or a skill entrance ("SkillAttack", which may fire the enemies'
// bomb), and only then walks and fights as an ordinary enemy.
#pragma once

#include "enemies/enemy_script.h"

namespace game {

class AppearableEnemy : public EnemyScript {
    GAME_COMPONENT(AppearableEnemy)
public:
    bool isAppear = false;          // the entrance is over
    float percent_skill_attack = 1; // a draw above it makes the skill entrance

    void Awake() override;
    void Update() override;
    // A hit before the entrance ended would leave it standing there for good: the stun's end
    // finishes the entrance instead.
    void EndStun() override;

    // Animation events.
    void Appear();
    void FinishSkillAttack();
    void MakeTeleportSound();
};

} // namespace game
