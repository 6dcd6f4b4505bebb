/*
 * Drives an enemy from its first frame to its death. Each frame Update moves it, casts the probe
 * along currentDirection and, with the fighter on it, starts a blow or the pending skill;
 * CastAttack or Shoot then delivers it, and a timed routine frees the enemy to strike again. A hit
 * goes through Die to Stun, which pushes the enemy back, or to DeathSequence, which throws the
 * body and reports the kill. These steps share flags such as isAttacking, isStun and pullingBack_,
 * so code that stops a routine must also see to the flags that routine would have cleared.
 */
#include "enemies/enemy_script.h"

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
#include "player/detector_collision.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "spawning/spawner.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// Until this wave no enemy opens with its skill.
constexpr int kLastWaveWithoutSkill = 15;
// While a skill is pending the probe takes a length from this range in place of attackLength, so
// the skill goes off from just under four units away.
constexpr float kSkillReachMin = 3.8f, kSkillReachMax = 4.0f;
// Started at every blow: names kept as strings, since a literal this long is made on the heap each time.
const std::string kReturnToIdle = "AutoReturnToIdle", kReturnToIdleAfterSkill = "AutoReturnToIdleAfterSkill",
                  kSwitchFloat = "SwitchFloatDirection";

// An unturned object may read as 0.004 or as 359.996 degrees, so both ends of the circle count as
// zero; a half turn of 180 does not.
bool isZeroAngle(float degrees) { return std::fabs(degrees) < 0.01f || std::fabs(degrees - 360) < 0.01f; }
} // namespace

// Routines are started by the text given here, so changing "PullBack" or one of the three names
// held as constants above means changing both places.
void EnemyScript::describe(engine::TypeBuilder<EnemyScript>& t) {
    t.base<AbstractEnemyScript>()
        .field("health", &EnemyScript::health)
        .field("currentDirection", &EnemyScript::currentDirection)
        .field("isDie", &EnemyScript::isDie)
        .field("moveSpeed", &EnemyScript::moveSpeed)
        .field("isRunning", &EnemyScript::isRunning)
        .field("currentSide", &EnemyScript::currentSide)
        .field("isNearPlayer", &EnemyScript::isNearPlayer)
        .field("attackLength", &EnemyScript::attackLength)
        .field("smallDelayAfterAttack", &EnemyScript::smallDelayAfterAttack)
        .field("delayToReturnIdle", &EnemyScript::delayToReturnIdle)
        .field("isAttacking", &EnemyScript::isAttacking)
        .field("checkNearPlayer", &EnemyScript::checkNearPlayer)
        .field("isStun", &EnemyScript::isStun)
        .field("stunCooldown", &EnemyScript::stunCooldown)
        .field("MAX_STUN_COOLDOWN", &EnemyScript::MAX_STUN_COOLDOWN)
        .field("deltaXPullback", &EnemyScript::deltaXPullback)
        .field("speedPullBack", &EnemyScript::speedPullBack)
        .field("floatUp", &EnemyScript::floatUp)
        .field("floatSpeed", &EnemyScript::floatSpeed)
        .field("timeFloat", &EnemyScript::timeFloat)
        .field("checkCallSwitchDirection", &EnemyScript::checkCallSwitchDirection)
        .field("boundOfObject", &EnemyScript::boundOfObject)
        .field("attackNames", &EnemyScript::attackNames)
        .field("isUsingSkill", &EnemyScript::isUsingSkill)
        .field("hasUseSkill", &EnemyScript::hasUseSkill)
        .field("origionalAtkLength", &EnemyScript::origionalAtkLength)
        .field("skillObject", &EnemyScript::skillObject)
        .field("spawmSkillPoint", &EnemyScript::spawmSkillPoint)
        .field("hasSkill", &EnemyScript::hasSkill)
        .field("currentFLoatTime", &EnemyScript::currentFLoatTime)
        .field("delayAfterSkill", &EnemyScript::delayAfterSkill)
        .op("SetSide", &EnemyScript::SetSide)
        .op("MulSpeed", &EnemyScript::MulSpeed)
        .op("CastAttack", &EnemyScript::CastAttack)
        .op("Shoot", &EnemyScript::Shoot)
        .op("GetHit", &EnemyScript::GetHit)
        .op("ChangeDirection", &EnemyScript::ChangeDirection)
        .op("EndStun", &EnemyScript::EndStun)
        .routine("PullBack", &EnemyScript::PullBack)
        .routine("AutoReturnToIdle", &EnemyScript::AutoReturnToIdle)
        .routine("AutoReturnToIdleAfterSkill", &EnemyScript::AutoReturnToIdleAfterSkill)
        .routine("SwitchFloatDirection", &EnemyScript::SwitchFloatDirection);
}

// ---- before the first frame, and every frame ----

void EnemyScript::Start() {
    // Fetched before CheckComponents, which reports a missing box by testing this field.
    boundOfObject = gameObject().GetComponent<engine::BoxCollider2D>();
    CheckComponents();
    engine::Random& random = *engine().services().random;
    // One sweep of the bob covers speed times time: from 0.1 * 0.6 = 0.06 up to 0.15 * 0.7 = 0.105
    // units.
    floatSpeed = random.range(0.1f, 0.15f);
    timeFloat = random.range(0.6f, 0.7f);
    // Short-circuit order matters: only a skilled kind draws, so the others leave the sequence alone.
    if (hasSkill && random.value() > 0.5f) {
        Spawner* spawner = Spawner::instance.get();
        // Wave 15 still fails this test; wave 16 is the first to pass. Without a spawner the enemy
        // keeps its ordinary reach.
        if (spawner && spawner->GetCurrentLevel() > kLastWaveWithoutSkill) {
            // Put aside for SkillAttack to restore. With a reach of 1.2 and a draw of 3.9, the
            // skill goes off at 3.9 and the enemy then walks on until the fighter is within 1.2.
            origionalAtkLength = attackLength;
            attackLength = random.range(kSkillReachMin, kSkillReachMax);
            hasUseSkill = false;
        }
    }
}

// An object made from no template has an empty file name, matches no known fault and is reported
// each time.
void EnemyScript::ReportTemplateFault(const char* field, const std::string& message) {
    const std::string& name = gameObject().templateName();
    const std::string file = name.empty() ? std::string() : "templates/" + name + ".json";
    const std::string where = std::string("EnemyScript.") + field;
    // A broken template is reported once, not by every enemy the spawner makes from it.
    for (const engine::DataError& known : engine().dataErrors())
        if (!file.empty() && known.file == file && known.field == where) return;
    engine().reportDataError({file, gameObject().path(), where, message});
}

// Only reports and stops nothing, so the methods here still test body, animator, box and loot for
// null. A kind with its own Start has to call this itself.
void EnemyScript::CheckComponents() {
    auto fault = [&](const char* field, const std::string& message) { ReportTemplateFault(field, message); };
    if (!rig2D) fault("rig2D", "the object needs a Rigidbody2D (the body is thrown when the enemy dies)");
    if (!animator) fault("animator", "the object needs an Animator");
    if (!detector) fault("detector", "the object needs a DetectorCollision (the enemy probes through it)");
    if (!boundOfObject)
        fault("boundOfObject", "the object needs a BoxCollider2D (the probe starts at its centre)");
    if (!gameObject().GetComponent<ItemDrop>()) fault("ItemDrop", "the object needs an ItemDrop (its loot)");
    if (attackNames.empty()) fault("attackNames", "is empty: the enemy has no attack to play");
}

void EnemyScript::Update() {
    if (isDie) return;
    const float dt = engine().time.deltaTime;
    Vec3 p = transform().position();
    // isRunning still holds the answer of the previous frame's probe, so the enemy stands still
    // from the frame after the fighter comes into reach.
    if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * dt;
    if (!isUsingSkill) {
        p.y += floatUp ? floatSpeed * dt : -floatSpeed * dt;
        currentFLoatTime -= dt;
        if (currentFLoatTime < 0) {
            floatUp = !floatUp;
            currentFLoatTime = timeFloat;
        }
    }
    transform().setPosition(p);

    CastProbe();
    checkNearPlayer = false;
    if (FirstPlayerHit()) {
        isRunning = false;
        isNearPlayer = true;
        checkNearPlayer = true;
        if (!isAttacking && !isDie && !isStun) {
            // SkillAttack sets hasUseSkill, so a skill drawn in Start goes off once, ahead of the
            // first ordinary blow.
            if (hasUseSkill)
                Attack();
            else
                SkillAttack();
        }
    } else {
        // The fighter is not on the probe: out of reach.
        isNearPlayer = false;
        // Set even in the middle of an attack or a push-back; mayWalk is what holds the enemy
        // still then.
        isRunning = true;
    }

    // Counted after the probe, so EndStun sees this frame's isNearPlayer, and a blow can follow in
    // the next frame at the earliest.
    if (isStun) {
        stunCooldown -= dt;
        if (stunCooldown < 0) EndStun();
    }
}

// Walking out at one edge brings the enemy in at the other, at the same height. The facing is part
// of the test because the enemy arrives at the opposite point: still facing right, it is not sent
// back by touching the left one.
void EnemyScript::OnTriggerEnter(engine::Collider2D& other) {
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

// ---- what others call ----

void EnemyScript::SetSide(const std::string& side) {
    // Any text but "right" makes the enemy walk right. The object's rotation, which GetDirection
    // reads, is left as it is.
    currentSide = side;
    currentDirection = side == "right" ? "left" : "right";
}

void EnemyScript::MulSpeed(float ratio) { moveSpeed *= ratio; }

void EnemyScript::Die() {
    if (isDie) return;
    health -= 1;
    if (health > 0)
        Stun();
    else
        DeathSequence("hit");
}

void EnemyScript::Die(int damage) {
    if (isDie) return;
    // Health may drop below zero: 5 less 3 leaves 2 and a stun, 2 less 3 leaves -1 and death.
    // Exactly 0 is death too.
    health -= damage;
    if (health > 0)
        Stun();
    else
        DeathSequence("hit");
}

// An enemy removed without being killed does not pass through DeathSequence, so the rack is
// released here too. After a kill this is the second call, which Release has to bear.
void EnemyScript::OnDestroy() { bombs_.Release(engine()); }

void EnemyScript::DieBySkill() {
    if (isDie) return;
    health = 0;
    DeathSequence("skill");
}

void EnemyScript::Stun() {
    isStun = true;
    isRunning = false;
    // Each hit measures its push-back afresh from where the enemy stands, and cancels the attack
    // under way; EndStun clears isAttacking for the routine this stops.
    stopAllRoutines();
    pullingBack_ = false; // the push-back it may have cut short is over
    PlayState("GetHit");
    stunCooldown = MAX_STUN_COOLDOWN;
    pullBack_ = startRoutine("PullBack");
}

void EnemyScript::DeathSequence(const char* cause, Vec2 force) {
    engine::Rigidbody2D* body = rig2D.get();
    // The body must be dynamic before the force is added below, since static and kinematic bodies
    // do not react to forces.
    if (body) body->setKind(engine::BodyKind::Dynamic);
    // A return to idle still waiting would otherwise play "Idle" over "Dying".
    stopAllRoutines();
    isDie = true;
    gameObject().tag = "Enemy_Die"; // the fighter's strike and the skills look for "Enemy" only
    if (ItemDrop* drop = gameObject().GetComponent<ItemDrop>()) drop->DropItem();
    // Thrown up and back towards the side it came from, away from the fighter.
    const bool fromRight = currentSide == "right";
    ChangeDirection(fromRight ? "left" : "right");
    PlayState("Dying");
    // With the default force an enemy from the right gets +220 sideways and one from the left
    // -220, both 300 upwards.
    if (body) body->addForce({fromRight ? force.x : -force.x, force.y});
    RealDie(cause);
    bombs_.Release(engine());
}

// Probes again because the fighter may have left the reach since the blow began; in that case
// nothing is heard, traced or dealt.
void EnemyScript::CastAttack() {
    CastProbe();
    engine::Collider2D* fighter = FirstPlayerHit();
    if (!fighter) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeRandomHitSound();
    tellBlow(engine(), gameObject().name);
    if (auto* controller = fighter->gameObject().GetComponent<AbstractPlayerController>())
        controller->Die(currentSide);
}

void EnemyScript::Shoot() {
    engine::GameObject* point = spawmSkillPoint.get();
    if (skillObject.empty() || !point) {
        engine().log(gameObject().path() +
                     ": EnemyScript.Shoot needs skillObject and spawmSkillPoint; nothing was shot");
        return;
    }
    // The bomb flies away from the side it is given: towards the fighter the enemy faces.
    const engine::GameObject* shot =
        bombs_.Fire(engine(), gameObject().name, skillObject, point->transform.position(),
                    point->transform.eulerAngles(), GetDirection() == "right" ? "left" : "right");
    if (shot) TraceStep("shoot");
}

void EnemyScript::GetHit() {
    // The earlier timer goes first, or it could play "Idle" in the middle of this reaction. The
    // new one also clears isAttacking when it ends.
    stopRoutine(autoReturnIdle);
    PlayState("GetHit");
    autoReturnIdle = startRoutine(kReturnToIdle);
}

void EnemyScript::ChangeDirection(const std::string& direction) {
    // Pass only "left" or "right": with other text GetIntDirection would walk right while
    // CastProbe looks left.
    if (currentDirection != direction) currentDirection = direction;
}

int EnemyScript::GetIntDirection() { return currentDirection == "left" ? -1 : 1; }

// Goes by the object's rotation, not by currentDirection: no turn about y is right, every other
// angle is left.
std::string EnemyScript::GetDirection() {
    return isZeroAngle(transform().eulerAngles().y) ? "right" : "left";
}

void EnemyScript::EndStun() {
    isStun = false;
    isAttacking = false;
    // With the fighter in reach no state is played here, as the next blow brings its own.
    if (!isNearPlayer && !isDie) PlayState("Running");
}

// ---- attacks ----

void EnemyScript::Attack() {
    if (attackNames.empty()) return; // reported before the first frame
    isAttacking = true;
    // The pick is an index, so the range must leave out its upper bound: three names give 0, 1 or
    // 2.
    int pick = engine().services().random->range(0, int(attackNames.size()));
    PlayState(attackNames[size_t(pick)]);
    autoReturnIdle = startRoutine(kReturnToIdle);
}

void EnemyScript::SkillAttack() {
    isAttacking = true;
    isUsingSkill = true;
    hasUseSkill = true;
    PlayState("Skill");
    // Back to the ordinary reach at once. Without a skill drawn in Start this would load whatever
    // origionalAtkLength holds, 0 by default.
    attackLength = origionalAtkLength;
    autoReturnIdle = startRoutine(kReturnToIdleAfterSkill);
}

// isAttacking stays set through both waits and so keeps Update from starting another blow. With
// smallDelayAfterAttack 0.4 and delayToReturnIdle 0.5 the enemy idles after 0.4 seconds and may
// strike about 0.2 later.
engine::Routine EnemyScript::AutoReturnToIdle() {
    co_await engine::WaitSeconds{smallDelayAfterAttack};
    PlayState("Idle");
    isUsingSkill = false;
    co_await engine::WaitSeconds{delayToReturnIdle - DELAY_TO_RETURN_IDLE};
    isAttacking = false;
    if (!isNearPlayer) PlayState("Running");
}

engine::Routine EnemyScript::AutoReturnToIdleAfterSkill() {
    co_await engine::WaitSeconds{delayAfterSkill};
    PlayState("Idle");
    // From here Update bobs the enemy again, though it may not strike yet.
    isUsingSkill = false;
    co_await engine::WaitSeconds{delayToReturnIdle - DELAY_TO_RETURN_IDLE};
    isAttacking = false;
    if (!isNearPlayer) PlayState("Running");
}

// ---- motion ----

engine::Routine EnemyScript::PullBack() {
    const Vec3 start = transform().position();
    const bool fromLeft = currentSide == "left";
    // The target lies towards the side the enemy came from: from the left at x = 2 with
    // deltaXPullback 1 it is x = 1.
    const Vec2 target{start.x + (fromLeft ? -deltaXPullback : deltaXPullback), start.y};
    auto shortOfTarget = [&] {
        float x = transform().position().x;
        return fromLeft ? x > target.x : x < target.x;
    };
    pullingBack_ = true;
    while (shortOfTarget()) {
        Vec3 p = transform().position();
        Vec2 toTarget = target - p.xy();
        float distance = toTarget.length();
        float step = speedPullBack * engine().time.deltaTime;
        // The last step lands exactly on the target, which ends the loop without overshooting.
        // With 0.2 left and a step of 0.4 the enemy moves 0.2.
        if (distance <= step) {
            p.x = target.x;
            p.y = target.y;
        } else if (step > 0) {
            p.x += toTarget.x * (step / distance);
            p.y += toTarget.y * (step / distance);
        }
        transform().setPosition(p);
        co_await engine::NextFrame{};
    }
    // Lowered before the waits: the enemy has arrived, so its walk need not sit out the remaining
    // 0.7 seconds.
    pullingBack_ = false;
    co_await engine::WaitSeconds{0.2};
    if (!isDie) PlayState("Idle");
    co_await engine::WaitSeconds{0.5};
}

// Makes one turn and ends; clearing the flag lets BobByRoutine start the next.
engine::Routine EnemyScript::SwitchFloatDirection() {
    co_await engine::WaitSeconds{timeFloat};
    floatUp = !floatUp;
    checkCallSwitchDirection = false;
}

// ---- helpers ----

void EnemyScript::MeetFighterAhead(bool mayStrike) {
    CastProbe();
    checkNearPlayer = false;
    // Unlike Update this does not look at isStun: a kind that must not strike while stunned says
    // so through mayStrike.
    if (mayStrike && FirstPlayerHit()) {
        isRunning = false;
        isNearPlayer = true;
        checkNearPlayer = true;
        if (!isAttacking && !isDie) Attack();
    } else {
        isNearPlayer = false;
        isRunning = true;
    }
}

int EnemyScript::CastProbe() {
    engine::BoxCollider2D* box = boundOfObject.get();
    Vec3 origin = box ? Vec3(box->bounds().center) : transform().position();
    return Probe(origin, currentDirection == "right" ? 1.0f : -1.0f, attackLength);
}

engine::Collider2D* EnemyScript::FirstPlayerHit() const {
    // Reads what the latest probe left behind, so cast first. A collider may be gone by now, hence
    // the null test.
    for (const engine::Ref<engine::Collider2D>& hit : hits)
        if (engine::Collider2D* c = hit.get(); c && c->gameObject().tag == "Player") return c;
    return nullptr;
}

void EnemyScript::EndStunOnceGetHitIsOver() {
    engine::Animator* a = animator.get();
    if (isStun && !isDie && a && !a->IsInState("GetHit")) EndStun();
}

bool EnemyScript::mayWalk() const {
    // The flag alone would stay up if PullBack were stopped half-way; the handle alone would hold
    // the walk through the routine's closing waits.
    const bool pushedBack = pullingBack_ && engine().routines().running(pullBack_);
    return isRunning && !isAttacking && !isDie && !pushedBack;
}

// Changes only the y handed in; the caller writes it to the transform.
void EnemyScript::BobByRoutine(Vec3& p) {
    // A hit stops every routine, the bob's pending turn with them: without a new one the enemy
    // drifts up or down for good, off the fighter's line and out of its own probe's reach of him.
    if (!checkCallSwitchDirection || !engine().routines().running(bobTurn_)) {
        bobTurn_ = startRoutine(kSwitchFloat);
        checkCallSwitchDirection = true;
    }
    const float dt = engine().time.deltaTime;
    p.y += floatUp ? floatSpeed * dt : -floatSpeed * dt;
}

void EnemyScript::TraceStep(const char* step) { tellEnemyStep(*this, step); }

void EnemyScript::PlayState(const std::string& state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

void EnemyScript::ReappearAcrossTheFighter(float distance) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeTeleportSound();
    Vec3 p = transform().position();
    PlayerController* fighter = PlayerController::Instance.get();
    const float fx = fighter ? fighter->transform().position().x : p.x;
    const bool fromRight = currentSide == "right";
    // Coming from the right with the fighter at 2 and a distance of 1.5, the enemy lands at 0.5,
    // faces right and from then on counts as coming from the left, so later push-backs go left.
    p.x = fromRight ? fx - distance : fx + distance;
    transform().setPosition(p);
    ChangeDirection(fromRight ? "right" : "left");
    transform().setEulerAngles({0, fromRight ? 0.0f : 180.0f, 0});
    PlayState("Appear");
    currentSide = fromRight ? "left" : "right";
    TraceStep("reappear");
}

} // namespace game
