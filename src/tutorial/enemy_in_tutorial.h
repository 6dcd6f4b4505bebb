// The tutorial's enemy: it walks in, stops when it reaches the fighter and never strikes. On
// arrival and at its death it reports to the tutorial (TutorialControler::instance), once each.
#pragma once

#include "enemies/enemy_script.h"

namespace game {

class EnemyInTutorial : public EnemyScript {
    GAME_COMPONENT(EnemyInTutorial)
public:
    bool hasStop = false;
    bool isLastEnemy = false; // beaten with the skill button
    bool hasCallNextState = false;

    void Update() override;
    // It stands where it was stopped: a stun ends in "Idle", never in a walk on the spot.
    void EndStun() override;

protected:
    virtual void walkAndBob();
    // Looks ahead for the fighter and reports the arrival once.
    void meetFighter();
    void countDownStun();
    // Reports the death once, in the first update after it.
    void reportDeath();
};

} // namespace game
