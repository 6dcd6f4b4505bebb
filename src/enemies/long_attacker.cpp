/*
 * Walks an enemy towards the fighter, halts it the first time its probe finds him, then lets it
 * close in and attack at a shorter reach. Update drives this through hasStop: the first sighting
 * zeroes moveSpeed and starts StartMoveAgain, which restores the speed after timeStop seconds, and
 * later sightings attack. A hit stops that routine, so EndStun restores the speed in its place.
 */
#include "enemies/long_attacker.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"

namespace game {

using engine::Vec3;

namespace {
const std::string kStartMoveAgain = "StartMoveAgain";
}

void LongAttacker::describe(engine::TypeBuilder<LongAttacker>& t) {
    t.base<EnemyScript>()
        .field("hasStop", &LongAttacker::hasStop)
        .field("originalAttackLength", &LongAttacker::originalAttackLength)
        .field("originalSpeed", &LongAttacker::originalSpeed)
        .field("hasTouchPlayer", &LongAttacker::hasTouchPlayer)
        .field("timeStop", &LongAttacker::timeStop)
        .routine("StartMoveAgain", &LongAttacker::StartMoveAgain);
}

void LongAttacker::Start() {
    engine::Random& random = *engine().services().random;
    distanceWhenStop = random.range(2.5f, 3.5f);
    attackLength = distanceWhenStop;
    attackLength = random.range(2.5f, 3.0f); // the reach it halts at
    // Must be read before the first Update, since the halt zeroes moveSpeed and this is then the
    // one copy of the walking speed.
    originalSpeed = moveSpeed;
    boundOfObject = gameObject().GetComponent<engine::BoxCollider2D>();
    CheckComponents();
}

void LongAttacker::Update() {
    EndStunOnceGetHitIsOver();
    Vec3 p = transform().position();
    if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * engine().time.deltaTime;
    BobByRoutine(p);
    transform().setPosition(p);

    CastProbe();
    checkNearPlayer = false;
    if (!isDie && FirstPlayerHit()) {
        if (hasStop) {
            isRunning = false;
            isNearPlayer = true;
            checkNearPlayer = true;
            if (!isAttacking && !isDie) Attack();
            return;
        }
        hasStop = true;
        isRunning = false;
        PlayState("Stop");
        moveSpeed = 0;
        attackLength = originalAttackLength;
        TraceStep("halt");
        startRoutine(kStartMoveAgain);
    }
    // The halting frame falls through to here too, so isRunning ends up true and it is the zero
    // moveSpeed that keeps the enemy in place.
    isNearPlayer = false;
    isRunning = true;
}

void LongAttacker::EndStun() {
    EnemyScript::EndStun();
    // The halt's restart was stopped with every routine by the hit: without this the enemy
    // would stand where it halted for the rest of its life.
    if (hasStop && moveSpeed == 0 && !isDie) moveSpeed = originalSpeed;
}

engine::Routine LongAttacker::StartMoveAgain() {
    co_await engine::WaitSeconds{timeStop};
    moveSpeed = originalSpeed;
    PlayState("Running");
}

} // namespace game
