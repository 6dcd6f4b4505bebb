/*
 * Runs a charger that walks until a long probe finds the fighter, halts in a crouch and then
 * rushes through him at fastAttackSpeed, coming in again at the far edge for another pass. Update
 * makes the halt, FastAttack launches the rush, and OnTriggerEnter starts each new pass. hasStop
 * and charging_ record how far this has got, and EndStun reads them to resume the right step after
 * a hit.
 */
#include "enemies/fast_attack_enemy.h"

#include "enemies/enemy_step.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/box_points.h"

namespace game {

using engine::Vec3;

void FastAttackEnemy::describe(engine::TypeBuilder<FastAttackEnemy>& t) {
    t.base<EnemyScript>()
        .field("hasStop", &FastAttackEnemy::hasStop)
        .field("originalAttackLength", &FastAttackEnemy::originalAttackLength)
        .field("originalSpeed", &FastAttackEnemy::originalSpeed)
        .field("fastAttackSpeed", &FastAttackEnemy::fastAttackSpeed)
        .field("hasTouchPlayer", &FastAttackEnemy::hasTouchPlayer)
        .field("rayOrigion", &FastAttackEnemy::rayOrigion)
        .op("FastAttack", &FastAttackEnemy::FastAttack);
}

void FastAttackEnemy::Start() {
    const float r = engine().services().random->range(3.4f, 3.8f);
    // The first probe is this long, so the crouch begins 3.4 to 3.8 units from the fighter; the
    // halt then swaps in originalAttackLength for the blow.
    distanceWhenStop = r;
    attackLength = r;
    originalSpeed = moveSpeed;
    boundOfObject = gameObject().GetComponent<engine::BoxCollider2D>();
    CheckComponents();
    if (!rayOrigion) ReportTemplateFault("rayOrigion", "names no object: the charger probes from its centre");
}

void FastAttackEnemy::Update() {
    EndStunOnceGetHitIsOver();
    if (mayWalk()) {
        // Along its own facing: a turned charger runs to the left.
        Vec3 p = transform().position();
        p.x += moveSpeed * (GetDirection() == "right" ? 1.0f : -1.0f) * engine().time.deltaTime;
        transform().setPosition(p);
    }
    engine::GameObject* origin = rayOrigion.get();
    // The probe follows currentDirection while the walk follows the rotation, so the two must
    // agree for the charger to see what it runs into.
    Probe(origin ? origin->transform.position() : transform().position(),
          currentDirection == "right" ? 1.0f : -1.0f, attackLength);
    checkNearPlayer = false;
    if (!hits.empty() && !isDie) {
        for (const engine::Ref<engine::Collider2D>& hit : hits) {
            engine::Collider2D* c = hit.get();
            if (!c || c->gameObject().tag != "Player") continue;
            if (!hasStop) {
                hasStop = true;
                isRunning = false;
                PlayState("PrepareFastAttack");
                attackLength = originalAttackLength;
                // Zero speed is what holds the crouch, since isRunning is set again at the end of
                // each update.
                moveSpeed = 0;
                TraceStep("crouch");
                break;
            }
            // One blow a pass: the probe may touch the fighter for many frames in a row.
            if (!hasTouchPlayer) {
                hasTouchPlayer = true;
                tellBlow(engine(), gameObject().name);
                engine().sendMessage(c->gameObject(), "Die", currentSide);
                break;
            }
        }
    }
    isNearPlayer = false;
    isRunning = true;
}

void FastAttackEnemy::FastAttack() {
    if (isDie) return;
    isRunning = true;
    PlayState("FastAttack");
    moveSpeed = fastAttackSpeed;
    charging_ = true;
    TraceStep("charge");
}

void FastAttackEnemy::EndStun() {
    // Called first because it plays "Running", which the state chosen below has to replace.
    EnemyScript::EndStun();
    // Halted but never launched: the hit replaced "PrepareFastAttack" before it called
    // FastAttack, and the charger would stand still with no speed for good.
    if (hasStop && !charging_ && !isDie) {
        PlayState("PrepareFastAttack");
        TraceStep("crouch");
    } else if (charging_ && !isDie) {
        PlayState("FastAttack");
    }
}

void FastAttackEnemy::OnTriggerEnter(engine::Collider2D& other) {
    if (isDie) return;
    const std::string& tag = other.gameObject().tag;
    engine::GameObject* comeBackAt = nullptr;
    // hasStop and charging_ stay set across the jump, so the rush goes on without a second crouch.
    if (GetDirection() == "left" && tag == "BoxPointLeft") {
        if (BoxPointRight* right = BoxPointRight::instance.get()) comeBackAt = &right->gameObject();
    } else if (GetDirection() != "left" && tag == "BoxPointRight") {
        if (BoxPointLeft* left = BoxPointLeft::instance.get()) comeBackAt = &left->gameObject();
    }
    if (!comeBackAt) return;
    Vec3 p = transform().position();
    p.x = comeBackAt->transform.position().x;
    transform().setPosition(p);
    hasTouchPlayer = false; // a new pass may hurt again
}

void FastAttackEnemy::MulSpeed(float ratio) {
    moveSpeed *= ratio;
    originalSpeed = moveSpeed;
    // Scaled separately because FastAttack overwrites moveSpeed: a ratio of 1.5 turns a rush of 6
    // into 9.
    fastAttackSpeed *= ratio;
}

} // namespace game
