/*
 * Runs an enemy that walks until its probe finds the fighter, attacks from there and hops back
 * when a hit leaves it health. Each frame Update moves and bobs the robot, probes ahead and may
 * call Attack, whose routine AutoReturnToIdle later clears isAttacking. Die stops the running
 * routines, stuns the robot and starts PullBack, or hands over to DeathSequence when health runs
 * out. Flags such as isAttacking, isStun and checkCallSwitchDirection carry the state between
 * Update and the routines, so whatever stops a routine must also see to the flag it would have
 * cleared.
 */
#include "enemies/robot_enemy.h"

#include <cmath>

#include "enemies/aut_explosion_skill.h"
#include "enemies/enemy_step.h"
#include "enemies/item_drop.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/abstract_player_controller.h"
#include "player/box_points.h"
#include "presentation/sound_manager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kReachMin = 3.6f, kReachMax = 4.0f;
// One unit at ten units a second makes the hop last about 0.1 seconds.
constexpr float kHopDistance = 1.0f, kHopSpeed = 10.0f;
const Vec2 kDeathForce{220, 300};
const std::string kReturnToIdle = "AutoReturnToIdle", kPullBack = "PullBack",
                  kSwitchFloat = "SwitchFloatDirection";

// An unturned object can read as 0 or as nearly 360 degrees; 359.995 is within 0.01 of 360 and
// counts as zero.
bool isZeroAngle(float degrees) { return std::fabs(degrees) < 0.01f || std::fabs(degrees - 360) < 0.01f; }
} // namespace

void RobotEnemy::describe(engine::TypeBuilder<RobotEnemy>& t) {
    t.base<AbstractEnemyScript>()
        .field("skillObject", &RobotEnemy::skillObject)
        .field("spawmSkillPoint", &RobotEnemy::spawmSkillPoint)
        .field("rayOrigion", &RobotEnemy::rayOrigion)
        .field("health", &RobotEnemy::health)
        .field("currentDirection", &RobotEnemy::currentDirection)
        .field("isDie", &RobotEnemy::isDie)
        .field("moveSpeed", &RobotEnemy::moveSpeed)
        .field("isRunning", &RobotEnemy::isRunning)
        .field("currentSide", &RobotEnemy::currentSide)
        .field("isNearPlayer", &RobotEnemy::isNearPlayer)
        .field("attackLength", &RobotEnemy::attackLength)
        .field("smallDelayAfterAttack", &RobotEnemy::smallDelayAfterAttack)
        .field("delayToReturnIdle", &RobotEnemy::delayToReturnIdle)
        .field("isAttacking", &RobotEnemy::isAttacking)
        .field("checkNearPlayer", &RobotEnemy::checkNearPlayer)
        .field("origionalDirection", &RobotEnemy::origionalDirection)
        .field("isStun", &RobotEnemy::isStun)
        .field("floatUp", &RobotEnemy::floatUp)
        .field("floatSpeed", &RobotEnemy::floatSpeed)
        .field("timeFloat", &RobotEnemy::timeFloat)
        .field("checkCallSwitchDirection", &RobotEnemy::checkCallSwitchDirection)
        .op("SetSide", &RobotEnemy::SetSide)
        .op("MulSpeed", &RobotEnemy::MulSpeed)
        .op("CastAttack", &RobotEnemy::CastAttack)
        .op("Shoot", &RobotEnemy::Shoot)
        .op("GetHit", &RobotEnemy::GetHit)
        .op("ChangeDirection", &RobotEnemy::ChangeDirection)
        .op("EndStun", &RobotEnemy::EndStun)
        .op("RemoveRobot", &RobotEnemy::RemoveRobot)
        .routine("PullBack", &RobotEnemy::PullBack)
        .routine("AutoReturnToIdle", &RobotEnemy::AutoReturnToIdle)
        .routine("SwitchFloatDirection", &RobotEnemy::SwitchFloatDirection);
}

void RobotEnemy::Start() {
    attackLength = engine().services().random->range(kReachMin, kReachMax);
    if (!rayOrigion)
        engine().log(gameObject().path() +
                     ": RobotEnemy.rayOrigion names no object; it probes from its centre");
}

void RobotEnemy::Update() {
    if (isDie) return;
    // Its stun ends with "GetHit"; should the hop's "Idle" cut that state short, it ends then.
    if (engine::Animator* a = animator.get(); isStun && hitShown_ && a && !a->IsInState("GetHit")) EndStun();
    const float dt = engine().time.deltaTime;
    Vec3 p = transform().position();
    if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * dt;
    // It bobs on through its attack.
    if (!checkCallSwitchDirection) {
        // checkCallSwitchDirection stays set while a turn is pending, so one SwitchFloatDirection
        // runs at a time; the routine clears it after timeFloat seconds and the next frame starts
        // another.
        startRoutine(kSwitchFloat);
        checkCallSwitchDirection = true;
    }
    p.y += floatUp ? floatSpeed * dt : -floatSpeed * dt;
    transform().setPosition(p);

    ProbeAhead();
    checkNearPlayer = false;
    if (FirstPlayerHit()) {
        isRunning = false;
        isNearPlayer = true;
        checkNearPlayer = true;
        if (!isAttacking && !isStun) Attack();
    } else {
        isNearPlayer = false;
        isRunning = true;
    }
}

// Wraps the robot round the arena: facing right and touching BoxPointRight, it moves to the x of
// BoxPointLeft and keeps its height. Only the edge it faces counts, so arriving at the far edge
// doesn't send it straight back.
void RobotEnemy::OnTriggerEnter(engine::Collider2D& other) {
    if (isDie) return;
    const std::string& tag = other.gameObject().tag;
    const std::string facing = GetDirection();
    engine::GameObject* comeBackAt = nullptr;
    if (facing == "right" && tag == "BoxPointRight") {
        if (BoxPointLeft* left = BoxPointLeft::instance.get()) comeBackAt = &left->gameObject();
    } else if (facing == "left" && tag == "BoxPointLeft") {
        if (BoxPointRight* right = BoxPointRight::instance.get()) comeBackAt = &right->gameObject();
    }
    if (!comeBackAt) return;
    Vec3 p = transform().position();
    p.x = comeBackAt->transform.position().x;
    transform().setPosition(p);
}

void RobotEnemy::SetSide(const std::string& side) {
    currentSide = side;
    // A robot that comes from the right walks left, and the other way round.
    currentDirection = side == "right" ? "left" : "right";
}

void RobotEnemy::MulSpeed(float ratio) { moveSpeed *= ratio; }

void RobotEnemy::Die() { Die(1); }

void RobotEnemy::Die(int damage) {
    if (isDie) return;
    health -= damage;
    if (health <= 0) return DeathSequence("hit");
    isStun = true;
    isRunning = false;
    // Everything is stopped before the hop starts, or the hop would be stopped with it. This also
    // cuts off AutoReturnToIdle, so isAttacking can stay true until EndStun clears it.
    stopAllRoutines();
    checkCallSwitchDirection = false; // the bob's pending turn was stopped with the rest
    PlayState("GetHit");
    hitShown_ = true;
    TraceStep("recoil");
    hop_ = startRoutine(kPullBack);
}

void RobotEnemy::OnDestroy() { bombs_.Release(engine()); }

void RobotEnemy::DieBySkill() {
    if (isDie) return;
    health = 0;
    DeathSequence("skill");
}

void RobotEnemy::DeathSequence(const char* cause) {
    engine::Rigidbody2D* body = rig2D.get();
    // The body has to be dynamic before the push below, since a force doesn't move a kinematic
    // one.
    if (body) body->setKind(engine::BodyKind::Dynamic);
    stopAllRoutines();
    // From here on Update, Die, DieBySkill and OnTriggerEnter return at once, so the loot drops
    // once.
    isDie = true;
    gameObject().tag = "Enemy_Die";
    if (ItemDrop* drop = gameObject().GetComponent<ItemDrop>()) drop->DropItem();
    const bool fromRight = currentSide == "right";
    ChangeDirection(fromRight ? "left" : "right");
    PlayState("Dying");
    // The push goes back towards the side it came from: 220 on x for "right", -220 otherwise, with
    // 300 on y in both cases.
    if (body) body->addForce({fromRight ? kDeathForce.x : -kDeathForce.x, kDeathForce.y});
    RealDie(cause);
    bombs_.Release(engine());
}

void RobotEnemy::Attack() {
    isAttacking = true;
    isUsingSkill = true;
    PlayState("SkillAttack");
    autoReturnIdle = startRoutine(kReturnToIdle);
}

void RobotEnemy::CastAttack() {
    // Probes afresh at the moment of the strike, so a fighter who has left the reach since Attack
    // began isn't hurt.
    ProbeAhead();
    engine::Collider2D* fighter = FirstPlayerHit();
    if (!fighter) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeRandomHitSound();
    tellBlow(engine(), gameObject().name);
    if (auto* controller = fighter->gameObject().GetComponent<AbstractPlayerController>())
        controller->Die(currentSide);
}

void RobotEnemy::Shoot() {
    engine::GameObject* point = spawmSkillPoint.get();
    if (skillObject.empty() || !point) {
        engine().log(gameObject().path() +
                     ": RobotEnemy.Shoot needs skillObject and spawmSkillPoint; nothing was shot");
        return;
    }
    if (bombs_.Fire(engine(), gameObject().name, skillObject, point->transform.position(),
                    point->transform.eulerAngles(), currentSide))
        TraceStep("shoot");
}

void RobotEnemy::GetHit() {
    // Restarting the timer measures the return to idle from this hit; with the old one still
    // running, two routines would clear isAttacking at different times.
    stopRoutine(autoReturnIdle);
    PlayState("GetHit");
    autoReturnIdle = startRoutine(kReturnToIdle);
}

void RobotEnemy::ChangeDirection(const std::string& direction) {
    if (currentDirection != direction) currentDirection = direction;
}

int RobotEnemy::GetIntDirection() { return currentDirection == "left" ? -1 : 1; }

// Facing is read from the rotation here, while walking and probing use currentDirection; a yaw
// other than zero counts as left.
std::string RobotEnemy::GetDirection() { return isZeroAngle(transform().eulerAngles().y) ? "right" : "left"; }

void RobotEnemy::EndStun() {
    isStun = false;
    hitShown_ = false;
    isAttacking = false;
}

void RobotEnemy::RemoveRobot() { engine().destroy(&gameObject()); }

engine::Routine RobotEnemy::PullBack() {
    const Vec3 start = transform().position();
    const bool fromLeft = currentSide == "left";
    // From x = 4 the hop ends at 3 for a robot from the left and at 5 for one from the right.
    const Vec2 target{start.x + (fromLeft ? -kHopDistance : kHopDistance), start.y};
    auto shortOfTarget = [&] {
        float x = transform().position().x;
        return fromLeft ? x > target.x : x < target.x;
    };
    hopping_ = true;
    while (shortOfTarget()) {
        Vec3 p = transform().position();
        Vec2 toTarget = target - p.xy();
        float distance = toTarget.length();
        float step = kHopSpeed * engine().time.deltaTime;
        if (distance <= step) {
            p.x = target.x;
            p.y = target.y;
        } else {
            p.x += toTarget.x * (step / distance);
            p.y += toTarget.y * (step / distance);
        }
        transform().setPosition(p);
        co_await engine::NextFrame{};
    }
    hopping_ = false;
    co_await engine::WaitSeconds{0.2};
    if (!isDie) PlayState("Idle");
    co_await engine::WaitSeconds{0.5};
}

// Idle shows after smallDelayAfterAttack, but isAttacking falls only after the second wait. With a
// small delay of 0.5 and a delayToReturnIdle of 0.9 that is 0.5 s and then 0.9 - 0.3 = 0.6 s, so a
// new attack can start about 1.1 s after the last one.
engine::Routine RobotEnemy::AutoReturnToIdle() {
    co_await engine::WaitSeconds{smallDelayAfterAttack};
    PlayState("Idle");
    isUsingSkill = false;
    co_await engine::WaitSeconds{delayToReturnIdle - DELAY_TO_RETURN_IDLE};
    isAttacking = false;
    if (!isNearPlayer) PlayState("Running");
}

engine::Routine RobotEnemy::SwitchFloatDirection() {
    co_await engine::WaitSeconds{timeFloat};
    floatUp = !floatUp;
    checkCallSwitchDirection = false;
}

int RobotEnemy::ProbeAhead() {
    engine::GameObject* origin = rayOrigion.get();
    return Probe(origin ? origin->transform.position() : transform().position(),
                 currentDirection == "right" ? 1.0f : -1.0f, attackLength);
}

// Reads the hits left by the last probe, so ProbeAhead has to run first, as it does in Update and
// CastAttack.
engine::Collider2D* RobotEnemy::FirstPlayerHit() const {
    for (const engine::Ref<engine::Collider2D>& hit : hits)
        if (engine::Collider2D* c = hit.get(); c && c->gameObject().tag == "Player") return c;
    return nullptr;
}

bool RobotEnemy::mayWalk() const {
    // Asking whether the routine still runs matters because stopAllRoutines can end a hop before
    // it resets hopping_. The stun isn't tested here: it holds back Attack, not the walk.
    const bool hopping = hopping_ && engine().routines().running(hop_);
    return isRunning && !isAttacking && !hopping;
}

void RobotEnemy::PlayState(const std::string& state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

void RobotEnemy::TraceStep(const char* step) { tellEnemyStep(*this, step); }

} // namespace game
