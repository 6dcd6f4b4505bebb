#include "tutorial/enemy_in_tutorial.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "tutorial/tutorial_controler.h"

namespace game {

void EnemyInTutorial::describe(engine::TypeBuilder<EnemyInTutorial>& t) {
    t.base<EnemyScript>()
        .field("hasStop", &EnemyInTutorial::hasStop)
        .field("isLastEnemy", &EnemyInTutorial::isLastEnemy)
        .field("hasCallNextState", &EnemyInTutorial::hasCallNextState);
}

void EnemyInTutorial::Update() {
    // A dead body is thrown by physics: only its report is left to make.
    if (!isDie) {
        walkAndBob();
        meetFighter();
        countDownStun();
    }
    reportDeath();
}

// A blow it survives stuns it for MAX_STUN_COOLDOWN; the tutorial asks for the next tap after.
void EnemyInTutorial::countDownStun() {
    if (!isStun) return;
    stunCooldown -= engine().time.deltaTime;
    if (stunCooldown < 0) EndStun();
}

void EnemyInTutorial::walkAndBob() {
    engine::Vec3 p = transform().position();
    if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * engine().time.deltaTime;
    BobByRoutine(p);
    transform().setPosition(p);
}

void EnemyInTutorial::meetFighter() {
    CastProbe();
    if (hasStop || !FirstPlayerHit()) return;
    hasStop = true;
    isRunning = false; // it stands still from now on
    PlayState("Idle");
    TraceStep("stop");
    if (TutorialControler* tutorial = TutorialControler::instance.get()) tutorial->EnemyReachedFighter(*this);
}

void EnemyInTutorial::reportDeath() {
    if (!isDie || hasCallNextState) return;
    hasCallNextState = true;
    TutorialControler* tutorial = TutorialControler::instance.get();
    if (!tutorial) return;
    if (isLastEnemy)
        tutorial->ShowFinishPanel();
    else
        tutorial->NextStep();
}

void EnemyInTutorial::EndStun() {
    isStun = false;
    isAttacking = false;
    if (!isDie) PlayState("Idle");
}

} // namespace game
