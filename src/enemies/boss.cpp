/*
 * Runs a boss that walks and bobs, probes for the fighter ahead and answers with a close blow or a
 * ranged skill, by the current mode. Hits either throw it back or, once enough have been counted,
 * make it teleport or leap away. A teleport starts by playing a state; animation events then place
 * the boss beside the fighter and end the teleport in Appear. Update, the routines and the events
 * share the flags isAttacking, isPullback, isTeleporting and canGetHit. Whatever stops a routine
 * half-way must therefore see that the flags it would have reset are still put right.
 */
#include "enemies/boss.h"

#include "enemies/item_drop.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/item.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "spawning/boss_spawner.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kFarTeleportMin = 3.5f, kFarTeleportMax = 4.5f;
constexpr float kNearTeleport = 1.2f, kStrikeTeleport = 1.1f;
constexpr int kMaxHitsDrawn = 6; // MaxHitCanGet is drawn from 1 to 5
const Vec2 kSkillDeathForce{220, 300};
// Routines are started by name, so these strings must stay equal to the registered ones, such as
// those at the end of Boss::describe.
const std::string kPullBack = "PullBack", kLongPullBack = "LongPullBack", kReturnToIdle = "AutoReturnToIdle",
                  kTeleportAfterAttack = "AutoTeleportAfterAttack",
                  kReturnAfterSkill = "ReturnIdleAfterSkillThread";

const char* modeName(int mode) { return mode == 1 ? "attack" : mode == 2 ? "skill" : "none"; }
} // namespace

// The boss's death heals the fighter one point, with the healing effect, through the fighter's
// health item (the stock is not touched).
void healFighterForBossKill() {
    if (PlayerController* fighter = PlayerController::Instance.get())
        if (auto* item = fighter->gameObject().GetComponent<HealthItem>()) item->UseItemBonus();
}

void Boss::describe(engine::TypeBuilder<Boss>& t) {
    t.base<PullbackableEnemy>()
        .field("MaxHitCanGet", &Boss::MaxHitCanGet)
        .field("currentHitGet", &Boss::currentHitGet)
        .field("longPullbackDistance", &Boss::longPullbackDistance)
        .field("fastSpeedPullBack", &Boss::fastSpeedPullBack)
        .field("skillAttackLength", &Boss::skillAttackLength)
        .field("currentState", &Boss::currentState)
        .field("currentDelay", &Boss::currentDelay)
        .field("DELAY_SKILL", &Boss::DELAY_SKILL)
        .field("DELAY_ATTACK", &Boss::DELAY_ATTACK)
        .field("distanceTeleport", &Boss::distanceTeleport)
        .field("canGetHit", &Boss::canGetHit)
        .field("origionalY", &Boss::origionalY)
        .field("fastMoveSpeed", &Boss::fastMoveSpeed)
        .field("origionalMoveSpeed", &Boss::origionalMoveSpeed)
        .field("moveName", &Boss::moveName)
        .field("isTeleporting", &Boss::isTeleporting)
        .field("isFloating", &Boss::isFloating)
        .op("Teleport", &Boss::Teleport)
        .op("TeleportEscape", &Boss::TeleportEscape)
        .op("TeleportAttack", &Boss::TeleportAttack)
        .op("Appear", &Boss::Appear)
        .routine("AutoTeleportAfterAttack", &Boss::AutoTeleportAfterAttack)
        .routine("ReturnIdleAfterSkillThread", &Boss::ReturnIdleAfterSkillThread)
        .routine("LongPullBack", &Boss::LongPullBack);
}

// ---- before the first frame, and every frame ----

void Boss::Start() {
    // HUD code finds the boss through this reference, and a later boss replaces an earlier one.
    Instance = this;
    // Taken before any hit can lower it, since the full health bar is measured against this value.
    arrivedWith_ = health;
    boundOfObject = gameObject().GetComponent<engine::BoxCollider2D>();
    CheckComponents();
    engine::Random& random = *engine().services().random;
    // The bob stays small: at 0.12 units a second with a turn after 0.65 seconds, the boss drifts
    // about 0.08 units each way.
    floatSpeed = random.range(0.1f, 0.15f);
    timeFloat = random.range(0.6f, 0.7f);
    ChangeStateNormal();
}

void Boss::Update() {
    if (isDie) return;
    const float dt = engine().time.deltaTime;
    Vec3 p = transform().position();
    if (isRunning && !isAttacking && !isPullback && !isTeleporting && currentDelay <= 0) {
        // Played once as it sets off, not every frame: that would hold the walk on its first pose.
        if (engine::Animator* a = animator.get(); a && !a->IsInState(moveName)) PlayState(moveName);
        p.x += moveSpeed * float(GetIntDirection()) * dt;
    }
    // The bob goes on during blows and short push-backs. Only a teleport, or LongPullBack clearing
    // isFloating, holds it still.
    if (!isTeleporting && isFloating) {
        p.y += floatUp ? floatSpeed * dt : -floatSpeed * dt;
        currentFLoatTime -= dt;
        if (currentFLoatTime < 0) {
            floatUp = !floatUp;
            currentFLoatTime = timeFloat;
        }
    }
    transform().setPosition(p);
    if (currentDelay > 0) currentDelay -= dt;
    // While it is thrown back or teleporting it must not look for the fighter, or a new blow could
    // start in the middle of the move.
    if (isPullback || isTeleporting) return;
    if (currentState != 1 && currentState != 2) return;
    // In skill mode the delay holds back the probe as well as the walk. In attack mode the probe
    // still runs, so a close blow can start while the delay is counting down.
    if (currentState == 2 && currentDelay > 0) return;

    engine::BoxCollider2D* box = boundOfObject.get();
    const Vec3 origin = box ? Vec3(box->bounds().center) : transform().position();
    Probe(origin, currentDirection == "right" ? 1.0f : -1.0f,
          currentState == 2 ? skillAttackLength : attackLength);
    checkNearPlayer = false;
    if (FirstPlayerHit()) {
        isRunning = false;
        isNearPlayer = true;
        checkNearPlayer = true;
        // A fighter still in reach keeps the boss standing, but no second blow starts until the
        // running one has cleared isAttacking.
        if (!isAttacking && !isDie) {
            if (currentState == 2)
                SkillAttack();
            else
                Attack();
        }
    } else {
        isNearPlayer = false;
        isRunning = true;
    }
}

// ---- modes ----

void Boss::SetMode(int mode) {
    currentState = mode;
    // Every change of mode makes the boss hittable, so a caller that wants it unhittable has to
    // clear canGetHit after this call, as ChangeState and Escape do.
    canGetHit = true;
    engine().traceLine("bossMode").text("mode", modeName(mode)).integer("health", health);
}

void Boss::ChangeStateNormal() { SetMode(engine().services().random->value() > 0.5f ? 1 : 2); }

void Boss::ChangeState() {
    engine::Random& random = *engine().services().random;
    // One draw picks the mode and also gates the strike. At 14 health or less the strike needs v
    // above 0.5 and a second draw above 0.6, about one call in five.
    const float v = random.value();
    SetMode(v > 0.5f ? 1 : 2);
    if (v > 0.5f && health <= kLowHealth && random.value() > 0.6f) {
        // This also ends the return-to-idle routine SkillAttack has just started, so
        // TeleportAttack and Appear clear isAttacking in its place.
        stopAllRoutines();
        BeginTeleport("TeleportAttack", "teleportStrike");
        canGetHit = false;
    }
}

void Boss::Attack() {
    // Leaving before isAttacking is set matters: with no routine to clear it, the boss would stand
    // still as if striking.
    if (attackNames.empty()) return; // reported before the first frame
    isAttacking = true;
    const int pick = engine().services().random->range(0, int(attackNames.size()));
    PlayState(attackNames[size_t(pick)]);
    autoReturnIdle = startRoutine(health <= kLowHealth ? kTeleportAfterAttack : kReturnToIdle);
}

void Boss::SkillAttack() {
    isAttacking = true;
    PlayState("Skill");
    // With the default of 1.5 seconds, neither a walk nor another skill starts until the delay has
    // run out.
    currentDelay = DELAY_SKILL;
    autoReturnIdle = startRoutine(kReturnAfterSkill);
    // Comes last because it may stop the routine started above and replace the skill's ending with
    // a teleport strike.
    ChangeState();
}

engine::Routine Boss::AutoTeleportAfterAttack() {
    co_await engine::WaitSeconds{smallDelayAfterAttack};
    TeleportAfterAttack();
}

engine::Routine Boss::ReturnIdleAfterSkillThread() {
    co_await engine::WaitSeconds{delayAfterSkill};
    PlayState("Idle");
    // With both values at their default of 0.3 this wait is zero; a delayToReturnIdle of 1 would
    // leave 0.7 seconds in idle before the boss may act again.
    co_await engine::WaitSeconds{delayToReturnIdle - DELAY_TO_RETURN_IDLE};
    isAttacking = false;
}

// ---- hits ----

void Boss::Die() {
    if (isDie) return;
    // Out of sight in a teleport there is nothing to hit; a throw-back there would cut the
    // teleport short before the boss reappears and leave it unhittable for good.
    if (isTeleporting) return;
    if (!canGetHit) {
        // A blow that lands during the long leap ends it: the boss is back in reach and can be hurt.
        isFloating = true;
        // Die(int) ignores hits while canGetHit is false, so the flag is raised before the blow is
        // passed on.
        canGetHit = true;
    }
    PullbackableEnemy::Die(1);
    if (isDie) KillBoss(); // a death like any other: alarm off, fighter healed
}

void Boss::Die(int damage) {
    if (isDie || !canGetHit) return;
    health -= damage;
    currentHitGet += 1; // one a hit, whatever the damage
    if (health > 0)
        HitThatLeavesHealth();
    else
        Fall({xForce, yForce}, true, "hit");
}

void Boss::DieBySkill() {
    if (isDie || !canGetHit) return;
    // A skill costs three health and counts as three hits, so with MaxHitCanGet at 3 a boss that
    // survives it escapes at once.
    health -= 3;
    currentHitGet += 3;
    if (health > 0)
        HitThatLeavesHealth();
    else
        Fall(kSkillDeathForce, false, "skill");
}

void Boss::HitThatLeavesHealth() {
    // The routines stopped below can no longer reset these flags, so they are set here by hand.
    // isPullback then holds the walk until the throw-back, the leap or Appear ends it.
    isTeleporting = false;
    isPullback = true;
    isAttacking = false;
    PlayState("GetHit");
    stopAllRoutines();
    // With MaxHitCanGet at 3, the first and second single hits throw the boss back and the third
    // makes it escape.
    if (currentHitGet < MaxHitCanGet) {
        TraceStep("thrownBack");
        startRoutine(kPullBack);
        return;
    }
    // Must come before Escape: choosing a mode raises canGetHit, and Escape then lowers it for the
    // getaway.
    ChangeStateNormal();
    Escape();
    currentHitGet = 0;
    MaxHitCanGet = engine().services().random->range(1, kMaxHitsDrawn);
}

void Boss::Fall(Vec2 force, bool turn, const char* cause) {
    engine::Rigidbody2D* body = rig2D.get();
    // The body is made dynamic so that the force added below can fling it.
    if (body) body->setKind(engine::BodyKind::Dynamic);
    // Stops pending returns to idle or teleports from replacing the dying state.
    stopAllRoutines();
    isDie = true;
    gameObject().tag = "Enemy_Die";
    if (ItemDrop* drop = gameObject().GetComponent<ItemDrop>()) drop->DropItem();
    const bool walkingLeft = currentDirection == "left";
    if (turn) ChangeDirection(walkingLeft ? "left" : "right");
    PlayState("Dying");
    // Thrown back against its walk: a skill kill on a boss walking right pushes with (-220, 300),
    // on one walking left with (220, 300).
    if (body) body->addForce({walkingLeft ? force.x : -force.x, force.y});
    RealDie(cause);
    KillBoss();
}

void Boss::KillBoss() {
    // Fall and Die() can both get here for the same death; the flag keeps the fighter from being
    // healed twice.
    if (killed_) return;
    killed_ = true;
    if (BossSpawner* spawner = BossSpawner::instance.get())
        if (engine::GameObject* alert = spawner->redAlert.get()) alert->setActive(false);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeHealSound();
    healFighterForBossKill();
    PlayerController* fighter = PlayerController::Instance.get();
    engine()
        .traceLine("bossMode")
        .text("mode", "defeated")
        .integer("health", health)
        .integer("fighterHealth", fighter ? fighter->currentHealth : 0);
}

// ---- escapes and teleports ----

void Boss::BeginTeleport(const char* state, const char* step) {
    // Holds walking, bobbing and probing in Update until Appear clears it, so the state played
    // here has to reach that event.
    isTeleporting = true;
    PlayState(state);
    TraceStep(step);
}

void Boss::Escape() {
    stopAllRoutines();
    canGetHit = false;
    // About six escapes in ten are teleports, the rest leaps.
    if (engine().services().random->value() > 0.4f) {
        BeginTeleport("Teleport", "teleport");
        currentSide = currentSide == "right" ? "left" : "right";
        currentDelay = 0;
        return;
    }
    TraceStep("leap");
    startRoutine(kLongPullBack);
}

void Boss::TeleportAfterAttack() {
    // Called from within AutoTeleportAfterAttack, which this stops. isAttacking stays set from the
    // blow until Appear clears it.
    stopAllRoutines();
    BeginTeleport("TeleportEscape", "teleport");
    canGetHit = false;
    currentSide = currentSide == "right" ? "left" : "right";
    currentDelay = 0;
    ChangeStateNormal(); // hittable again at once, even during this teleport
}

engine::Routine Boss::LongPullBack() {
    // The bob would shift the height while the leap steers for a fixed point.
    isFloating = false;
    const Vec3 start = transform().position();
    const bool walkingRight = currentDirection == "right";
    // Backwards from where it faces: walking right from x 2 with a distance of 4, it lands at x
    // -2, after about half a second at speed 8.
    const Vec2 target{start.x + (walkingRight ? -longPullbackDistance : longPullbackDistance), start.y};
    auto shortOfTarget = [&] {
        float x = transform().position().x;
        return walkingRight ? x > target.x : x < target.x;
    };
    // The speed test prevents an endless loop, since a step of zero would not bring the target
    // closer.
    while (shortOfTarget() && fastSpeedPullBack > 0) {
        Vec3 p = transform().position();
        Vec2 toTarget = target - p.xy();
        float distance = toTarget.length();
        float step = fastSpeedPullBack * engine().time.deltaTime;
        // The last step lands exactly on the target instead of passing it, which ends the loop.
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
    isFloating = true;
    co_await engine::WaitSeconds{0.2};
    // Hittable 0.2 seconds after landing, but isPullback keeps it from walking or striking for
    // another second.
    canGetHit = true;
    if (!isDie) PlayState("Idle");
    co_await engine::WaitSeconds{1.0};
    if (!isDie) {
        isPullback = false;
        isAttacking = false;
        if (!isNearPlayer) PlayState(moveName);
    }
    ChangeStateNormal();
    ChooseGait();
}

void Boss::ChooseGait() {
    const bool fast = engine().services().random->value() > 0.5f;
    // Speed and state name change together, because Update plays moveName while it moves at
    // moveSpeed.
    moveSpeed = fast ? fastMoveSpeed : origionalMoveSpeed;
    moveName = fast ? "FastMove" : "Running";
}

float Boss::FighterX() const {
    PlayerController* fighter = PlayerController::Instance.get();
    // Without a fighter the boss's own position stands in, so a teleport moves it by the given
    // distance from where it was.
    return fighter ? fighter->transform().position().x : transform().position().x;
}

void Boss::PlaceBeside(float dx, bool faceLeft) {
    // Restoring origionalY removes any height left over from bobbing or a throw-back.
    transform().setPosition({FighterX() + dx, origionalY, transform().position().z});
    ChangeDirection(faceLeft ? "left" : "right");
    transform().setEulerAngles({0, faceLeft ? 180.0f : 0.0f, 0});
}

void Boss::Teleport() {
    const bool far = engine().services().random->value() > 0.5f;
    distanceTeleport =
        far ? engine().services().random->range(kFarTeleportMin, kFarTeleportMax) : kNearTeleport;
    // Across to the fighter's other side, facing him.
    const bool walkingRight = currentDirection == "right";
    // With the fighter at x 3 and the boss walking right, a near teleport puts it at 4.2, facing
    // left.
    PlaceBeside(walkingRight ? distanceTeleport : -distanceTeleport, walkingRight);
    isNearPlayer = false;
    if (far) {
        ChooseGait();
        return;
    }
    // The near arrival is set up for a close blow: attack mode, no blow running, walking pace. A
    // far arrival keeps the mode already drawn.
    isAttacking = false;
    SetMode(1);
    moveSpeed = origionalMoveSpeed;
    moveName = "Running";
}

void Boss::TeleportEscape() {
    distanceTeleport = engine().services().random->range(kFarTeleportMin, kFarTeleportMax);
    // Read before PlaceBeside turns the boss, because currentSide below depends on the old
    // direction: a boss that walked right ends up on the right.
    const bool walkingRight = currentDirection == "right";
    PlaceBeside(walkingRight ? distanceTeleport : -distanceTeleport, walkingRight);
    currentSide = walkingRight ? "right" : "left";
    isNearPlayer = false;
    ChooseGait();
}

void Boss::TeleportAttack() {
    distanceTeleport = kStrikeTeleport;
    const bool walkingRight = currentDirection == "right";
    // With the fighter at x 3 and the boss walking right, it lands either at 4.1 facing left or at
    // 1.9 still facing right.
    if (engine().services().random->value() > 0.5f) {
        // The fighter's other side, turned to face him.
        PlaceBeside(walkingRight ? kStrikeTeleport : -kStrikeTeleport, walkingRight);
    } else {
        // Its own side, right in front of him.
        transform().setPosition({FighterX() + (walkingRight ? -kStrikeTeleport : kStrikeTeleport), origionalY,
                                 transform().position().z});
        currentSide = walkingRight ? "left" : "right";
    }
    isNearPlayer = true;
    isAttacking = false;
    // Drops what is left of the skill's delay, so the strike can follow as soon as Appear ends the
    // teleport.
    currentDelay = 0;
}

void Boss::Appear() {
    PlayState("Idle");
    isTeleporting = false;
    isPullback = false;
    isAttacking = false;
    // Back in sight, it can be hurt again whatever mode and health it has: otherwise a boss that
    // teleported in attack mode at 15 health or more could never be hit again and its wave
    // would never end.
    canGetHit = true;
    TraceStep("appear");
}

} // namespace game
