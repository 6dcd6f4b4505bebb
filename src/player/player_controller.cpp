/*
 * Drives the fighter from input to blow, and from a received blow to defeat. A tap or key goes
 * through startDash into the dashTo routine, which moves the fighter each frame and calls Attack
 * once, on meeting an enemy or on arriving; CastAttack then probes afresh, deals the damage and
 * schedules the return to idle. isUsingSkill and isAttacking are the locks between these steps: a
 * checked dash needs both clear, and the strike or the idle routine releases them. Die takes one
 * health point and either starts BlinkScript's spell of invincibility or runs the defeat, which
 * stops the routines and hands over to GameController.
 */
#include "player/player_controller.h"

#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "enemies/abstract_enemy_script.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/detector_collision.h"
#include "presentation/camera_shake.h"
#include "presentation/effects_helper.h"
#include "presentation/haptic_pulse.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_slots.h"

namespace game {

using engine::Vec3;

// The routine names registered here are the strings that startRoutine and stopRoutine are given,
// so a rename has to be made in both places.
void PlayerController::describe(engine::TypeBuilder<PlayerController>& t) {
    t.base<AbstractPlayerController>()
        .field("DELAY_MISS", &PlayerController::DELAY_MISS)
        .field("DELAY_HIT", &PlayerController::DELAY_HIT)
        .field("delayToReturnIdle", &PlayerController::delayToReturnIdle)
        .field("healthBar", &PlayerController::healthBar)
        .field("canGetHit", &PlayerController::canGetHit)
        .field("missAnimation", &PlayerController::missAnimation)
        .field("delayThrow", &PlayerController::delayThrow)
        .field("throwItem", &PlayerController::throwItem)
        .field("throwPosition", &PlayerController::throwPosition)
        .field("floatUp", &PlayerController::floatUp)
        .field("floatSpeed", &PlayerController::floatSpeed)
        .field("superMoveSpeed", &PlayerController::superMoveSpeed)
        .field("superAtkLength", &PlayerController::superAtkLength)
        .field("superDistanceMove", &PlayerController::superDistanceMove)
        .field("superAtkDamage", &PlayerController::superAtkDamage)
        .field("floatCooldown", &PlayerController::floatCooldown)
        .field("FLOAT_COOLDOWN", &PlayerController::FLOAT_COOLDOWN)
        .op("MoveRight", &PlayerController::MoveRight)
        .op("MoveLeft", &PlayerController::MoveLeft)
        .op("MoveRightInTutorial", &PlayerController::MoveRightInTutorial)
        .op("MoveLeftInTutorial", &PlayerController::MoveLeftInTutorial)
        .op("CastAttack", &PlayerController::CastAttack)
        .op("FinishAttack", &PlayerController::FinishAttack)
        .op("AutoReturn", &PlayerController::AutoReturn)
        .op("StopAutoReturnThread", &PlayerController::StopAutoReturnThread)
        .op("UseSkill", &PlayerController::UseSkill)
        .op("PreventIsUsingSkillTrueWhenIdle", &PlayerController::PreventIsUsingSkillTrueWhenIdle)
        .op("SwitchDirection", &PlayerController::SwitchDirection)
        .op("TransformToSuperState", &PlayerController::TransformToSuperState)
        .op("FinishSuperState", &PlayerController::FinishSuperState)
        .op("BuffAttack", &PlayerController::BuffAttack)
        .op("NormalAttack", &PlayerController::NormalAttack)
        .op("UpdateHealthBar", &PlayerController::UpdateHealthBar)
        .op("IncreaseHealth", &PlayerController::IncreaseHealth)
        .op("Throw", &PlayerController::Throw)
        .op("ThrowItem", &PlayerController::ThrowItem)
        .routine("AutoReturnToIdle", &PlayerController::AutoReturnToIdle)
        .routine("AutoReturnIdleAfterThrow", &PlayerController::AutoReturnIdleAfterThrow);
}

namespace {
// Started at every blow: a name kept as a string, since a literal this long is made on the heap each time.
const std::string kReturnToIdle = "AutoReturnToIdle";
// Both helpers can return null, so callers test the result and the fight goes on without sound or
// effects.
SoundManager* sound() { return SoundManager::Instance.get(); }
SpecialEffectsHelper* effects() { return SpecialEffectsHelper::Instance.get(); }
} // namespace

void PlayerController::Awake() {
    AbstractPlayerController::Awake();
    Instance = this;
    // The first child with a renderer at or below it supplies the sprite; later children are not
    // looked at.
    for (engine::GameObject* child : gameObject().children())
        if (auto* r = child->GetComponentInChildren<engine::Renderer>(true)) {
            sprite = r;
            break;
        }
    // Health comes from the profile's health level; a missing or broken one plays as level 4.
    int level = DataScript::Instance ? DataScript::Instance->GetCurrentHealth() : 4;
    maxHealth = DataScript::clampIndex(engine(), "characterHealth", level, 1, 99, 4);
    currentHealth = maxHealth;
    if (engine().tracing())
        engine().traceLine("fighterHealth").integer("health", currentHealth).integer("max", maxHealth);
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    // These three copies are what FinishSuperState and NormalAttack restore, so they have to be
    // taken before either mode changes the working values.
    normalMoveSpeed = moveSpeed;
    normalAtkLength = attackLength;
    normalDistanceMove = distanceMove;
    atkDamage = 1;
    moveName = "Move";
}

// The bottom fifth belongs to the buttons, and a press a widget took (Resume, a panel) is not a
// tap of the fight.
void PlayerController::readTap() {
    const engine::Input& in = engine().input;
    // A press that stays down does not repeat the dash: pointerDown reports the press itself, and
    // one taken by a widget is dropped before its position is read.
    if (!in.pointerDown() || in.pointerConsumed()) return;
    engine::Vec2 p = in.pointerPosition();
    int fifth = in.screenHeight() / 5;
    int half = in.screenWidth() / 2;
    // On a 1920 by 1080 screen fifth is 216 and half is 960: a tap at (1200, 500) dashes right,
    // one at height 200 does nothing, and one at exactly x 960 falls to neither side.
    if (p.y > float(fifth) && GameStateManager::Instance()->gameState != GameState::Paused) {
        if (p.x > float(half)) MoveRight();
        if (p.x < float(half)) MoveLeft();
    }
}

void PlayerController::Update() {
    engine::Engine& e = engine();
    const engine::Input& in = e.input;
    float dt = e.time.deltaTime;
    // 1. taps
    readTap();
    // 2. floating while idle
    if (!isUsingSkill) {
        // The bob comes after the taps, so a dash begun in this frame has already set isUsingSkill
        // and the bob is skipped.
        Vec3 pos = transform().position();
        // The direction is read before the flip below, so the frame in which the cooldown runs out
        // still moves the old way.
        bool up = floatUp;
        floatCooldown -= dt;
        if (floatCooldown < 0) {
            // With the defaults of 0.6 seconds and 0.15 units per second, each leg of the bob
            // covers about 0.09 units. The cooldown starts at 0 by default, so the first idle
            // frame already flips floatUp.
            floatCooldown = FLOAT_COOLDOWN;
            floatUp = !floatUp;
        }
        transform().setPosition({pos.x, up ? pos.y + floatSpeed * dt : pos.y - floatSpeed * dt, 0});
    }
    // 3. keys
    if (in.keyDown(engine::Key::Right)) MoveRight();
    // When both arrow keys go down in one frame, a right dash that started has set the locks, and
    // this call returns without effect.
    if (in.keyDown(engine::Key::Left)) MoveLeft();
    // 4. the probe, for debugging
    Vec3 origin = boxCollider ? Vec3(boxCollider->bounds().center) : transform().position();
    // Uses the same origin, direction and length as CastStrikeProbe below; keep the two in step,
    // or the drawn ray will no longer show what is tested.
    if (detector) detector->DrawRay(origin, {currentDirection == "right" ? 1.0f : -1.0f, 0, 0}, attackLength);
}

void PlayerController::MoveRight() { startDash("right", true); }
void PlayerController::MoveLeft() { startDash("left", true); }
void PlayerController::MoveRightInTutorial() { startDash("right", false); }
void PlayerController::MoveLeftInTutorial() { startDash("left", false); }

// Common start of the four dash entries. The checked form refuses while the fighter is busy or
// defeated and takes both locks; the tutorial form skips the guards, leaves the flags alone and
// does not stop running routines.
void PlayerController::startDash(const std::string& direction, bool checked) {
    if (checked) {
        if (isUsingSkill || isAttacking || isDie) return;
        isUsingSkill = true;
        // Ends an idle return left over from the last attack, which would otherwise clear
        // isAttacking and play the idle state during the new dash.
        stopAllRoutines();
        isAttacking = true;
    }
    ChangeDirection(direction);
    // The target is fixed at the start: from x 2 with distanceMove 3 it is 5 to the right or -1 to
    // the left. A later change of distanceMove affects the next dash.
    Vec3 p = movingObject().transform.position();
    Vec3 target{direction == "right" ? p.x + distanceMove : p.x - distanceMove, p.y, p.z};
    std::string state;
    if (checked)
        state = isInSuperState ? "MoveSuper" : moveName;
    else
        state = direction == "left" && isInSuperState ? "MoveSuper" : "Move";
    if (animator) animator->Play(state);
    startRoutine(Move(target), "Move");
}

// Hands over moveSpeed itself, not a copy, so entering or leaving the super state in mid-dash
// changes the pace from the next step.
engine::Routine PlayerController::Move(Vec3 target) { return dashTo(target, moveSpeed, false); }

// The routine keeps a reference to speed across frames, so the caller must pass something that
// outlives the dash, such as a member; a temporary would be gone after the first suspension. A
// dash that runs to its end calls Attack exactly once, either at the first enemy met or on
// arrival.
engine::Routine PlayerController::dashTo(Vec3 target, const float& speed, bool freesAtEnd) {
    bool struck = false;
    for (;;) {
        engine::Transform& t = movingObject().transform;
        Vec3 p = t.position();
        // The dash runs along x only: the bob may go on over its last steps (the fighter is free
        // again before it arrives), and pulling it back to the height it left from undid part of
        // each bob, so the fighter drifted off the enemies' line over a long match.
        target.y = p.y;
        // Exact comparison of floats works here because the last step assigns the target's own
        // coordinates.
        if (p.x == target.x && p.y == target.y) {
            // Reached without meeting an enemy, the end of the dash still attacks; after a strike
            // this is the end of the short follow-through and must not attack again.
            if (!struck) Attack();
            if (freesAtEnd) {
                isUsingSkill = false;
                canGetHit = true;
            }
            co_return;
        }
        // Straight towards the target, never past it.
        float step = speed * engine().time.deltaTime;
        // At speed 18 and a frame of 0.02 seconds the step is 0.36: with 1 unit left the fighter
        // moves 0.36, with 0.2 left it is put on the target. The test for zero distance keeps the
        // division below from dividing by zero.
        float dx = target.x - p.x, dy = target.y - p.y;
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= step || dist == 0)
            t.setPosition({target.x, target.y, p.z});
        else
            t.setPosition({p.x + dx / dist * step, p.y + dy / dist * step, p.z});
        int n = CastStrikeProbe();
        // One or more hits imply a detector, since the probe returns 0 without one; that is why
        // hitObject can be called below without a null test.
        if (!struck && n >= 1) {
            for (int i = 0; i < n; ++i) {
                engine::GameObject* o = detector->hitObject(i);
                if (!o || o->tag != "Enemy") continue;
                Attack();
                struck = true;
                // The follow-through counts from where the fighter stands now, not from the old
                // target: at x 3 facing right with deltaXMoveAfterAtk 1, the dash ends at 4.
                float x = t.position().x;
                target = {currentDirection == "right" ? x + deltaXMoveAfterAtk : x - deltaXMoveAfterAtk,
                          target.y, target.z};
                break;
            }
        }
        // One step and one probe per frame; without this suspension the whole dash would run
        // within a single frame.
        co_await engine::NextFrame{};
    }
}

// The hits stay in the detector and the count tells callers how many to read through hitObject.
// Without a box the ray starts at the object's own position.
int PlayerController::CastStrikeProbe() {
    if (!detector) return 0;
    Vec3 origin = boxCollider ? Vec3(boxCollider->bounds().center) : transform().position();
    return detector->DetectedCollision(origin, {currentDirection == "right" ? 1.0f : -1.0f, 0, 0},
                                       attackLength, engine::layerBit(engine::Layer::Enemy));
}

// Probes again instead of reusing the dash's hits, because the fighter has moved on since Attack
// was called. A blow and a miss differ in when isAttacking is cleared, and that is what makes a
// miss costly.
void PlayerController::CastAttack() {
    int n = CastStrikeProbe();
    bool struck = false;
    if (n >= 1) {
        // Every enemy on the ray, nearest first. Gather them first: a death may change the world.
        std::vector<engine::Ref<AbstractEnemyScript>> enemies;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = detector->hitObject(i);
            if (!o || o->tag != "Enemy") continue;
            if (auto* enemy = o->GetComponent<AbstractEnemyScript>()) enemies.emplace_back(enemy);
        }
        for (auto& ref : enemies) {
            // Looked up again at each turn, since striking one enemy may have removed another that
            // was gathered above.
            AbstractEnemyScript* enemy = ref.get();
            if (!enemy) continue;
            if (SoundManager* s = sound()) s->MakeRandomHitSound();
            if (SpecialEffectsHelper* fx = effects()) fx->GenRandomEffect(&enemy->gameObject());
            strikeEnemy(*enemy);
            struck = true;
        }
    }
    if (struck) {
        pulseHaptics(engine(), kStrikePulse);
        // After a hit the lock opens at once, so the next tap can chain into another dash without
        // waiting for the idle pose.
        isAttacking = false;
        // Has to be set before FinishAttack, which reads it as the length of the wait.
        delayToReturnIdle = DELAY_HIT;
        FinishAttack();
        isUsingSkill = false;
        return;
    }
    if (SoundManager* s = sound()) s->MakeMissSound();
    if (engine::GameObject* m = missAnimation.get()) m->setActive(true);
    if (engine().tracing()) engine().trace("miss", {{"x", transform().position().x}});
    // On a miss isAttacking stays set, and AutoReturnToIdle clears it after this delay: with the
    // default 0.4, taps are refused for 0.4 seconds.
    delayToReturnIdle = DELAY_MISS;
    FinishAttack();
    // Released even on a miss, so the idle bob resumes while isAttacking still refuses a new dash.
    isUsingSkill = false;
}

// The super state takes precedence over the buff: with the defaults a blow is worth 3 in it,
// otherwise 1, or 2 after BuffAttack.
void PlayerController::strikeEnemy(AbstractEnemyScript& enemy) {
    enemy.Die(isInSuperState ? superAtkDamage : atkDamage);
}

void PlayerController::FinishAttack() { startRoutine(kReturnToIdle, delayToReturnIdle); }

engine::Routine PlayerController::AutoReturnToIdle(float time) {
    co_await engine::WaitSeconds{time};
    // Checked after the wait, so that a defeat in the meantime keeps its dying animation instead
    // of being put back to idle.
    if (isDie) co_return;
    isAttacking = false;
    if (animator) animator->Play(isInSuperState ? "IdleSuper" : "Idle");
}

// Takes its own wait and leaves delayToReturnIdle as it is, unlike the path through FinishAttack.
void PlayerController::AutoReturn(float time) { startRoutine(kReturnToIdle, time); }

// isAttacking is not touched here: whoever cancels the return after a miss has to clear it, as
// Throw does, since the cancelled routine no longer will.
void PlayerController::StopAutoReturnThread() {
    stopRoutine(kReturnToIdle);
    delayToReturnIdle = DELAY_MISS;
}

// Takes the fighter over for a skill by ending a running dash or idle return. isUsingSkill then
// holds back checked dashes and the bob until something clears it, for example the op below or the
// end of CastAttack.
void PlayerController::UseSkill() {
    isUsingSkill = true;
    stopAllRoutines();
    isAttacking = false;
}

void PlayerController::PreventIsUsingSkillTrueWhenIdle() { isUsingSkill = false; }

// Goes through the virtual ChangeDirection, so a fighter whose parent turns for it is handled too.
void PlayerController::SwitchDirection() { ChangeDirection(currentDirection == "right" ? "left" : "right"); }

// Damage is not set here; strikeEnemy picks it from isInSuperState. A dash already under way takes
// the new speed but keeps its old target.
void PlayerController::TransformToSuperState() {
    isInSuperState = true;
    moveSpeed = superMoveSpeed;
    attackLength = superAtkLength;
    distanceMove = superDistanceMove;
}

void PlayerController::FinishSuperState() {
    isInSuperState = false;
    moveSpeed = normalMoveSpeed;
    attackLength = normalAtkLength;
    distanceMove = normalDistanceMove;
}

// Leaves attackLength alone, so reach stays the same. Speed and distance are the same fields the
// super state writes, so whichever of the four mode methods ran last decides them.
void PlayerController::BuffAttack() {
    atkDamage = 2;
    moveSpeed = superMoveSpeed;
    distanceMove = superDistanceMove;
    moveName = "FastMove";
}

// Undoes BuffAttack from the copies made in Awake, whatever the values were just before the buff.
void PlayerController::NormalAttack() {
    atkDamage = 1;
    moveSpeed = normalMoveSpeed;
    distanceMove = normalDistanceMove;
    moveName = "Move";
}

// ---- health ----

void PlayerController::Die(const std::string& directionOfAttack) {
    // A blow while blinking, vanished or already defeated costs nothing, so the defeat below runs
    // once.
    if (!canGetHit || isDie || isVanished) return;
    currentHealth -= 1;
    lastHitAt = engine().time.time;
    UpdateHealthBar();
    if (SpecialEffectsHelper* fx = effects()) fx->GenRandomEffect(&movingObject());
    if (engine().tracing())
        engine().trace("playerHit", {{"health", currentHealth}, {"from", directionOfAttack}});
    if (CameraShake* shake = CameraShake::Instance.get()) shake->Shake(currentHealth > 0 ? 1.0f : 1.6f);
    pulseHaptics(engine(), currentHealth > 0 ? kHitPulse : kDefeatPulse);
    if (currentHealth > 0) {
        // The blink clears canGetHit, so several blows landing together cost a single point.
        if (BlinkScript* b = BlinkScript::instance.get()) b->BlinkWhenGetHit();
        return;
    }
    // Defeat: the fighter faces its attacker and is thrown up and away from it.
    engine().time.setTimeScale(1);
    // Has to come before addForce below, because a force moves a body only when it is dynamic.
    if (engine::Rigidbody2D* body = rig2D.get()) body->setKind(engine::BodyKind::Dynamic);
    isDie = true;
    // Ends the dash as well, which would otherwise go on setting the position while the body is
    // being thrown.
    stopAllRoutines();
    // The centre skill's waiting routines (a return to idle) must not outlive the defeat.
    if (SkillCenter* c = SkillCenter::instance.get()) c->stopAllRoutines();
    if (AbstractSkillCenter* c = AbstractSkillCenter::instance.get()) c->stopAllRoutines();
    if (lastingSkill) endLastingSkill(*this, lastingSkill, "defeat");
    // An attack from the right gives a push of -220 along x and 300 upwards, so the fighter flies
    // left while facing right. Any text other than "right" counts as left.
    bool fromRight = directionOfAttack == "right";
    ChangeDirection(fromRight ? "right" : "left");
    if (animator) animator->Play("Dying");
    if (engine::Rigidbody2D* body = rig2D.get()) body->addForce({fromRight ? -220.0f : 220.0f, 300.0f});
    // Runs on the GameController, so stopping the fighter's own routines above does not touch it.
    if (GameController* gc = GameController::Instance.get()) gc->startRoutine("GameOver");
}

void PlayerController::UpdateHealthBar() {
    engine::GameObject* bar = healthBar.get();
    // The test on maxHealth guards the division; with 3 of 4 points left the bar is scaled to 0.75
    // of its width.
    if (!bar || maxHealth <= 0) return;
    bar->transform.setLocalScale({float(currentHealth) / float(maxHealth), 1, 1});
}

void PlayerController::IncreaseHealth() {
    // At full health the extra point is dropped, which keeps the bar's scale from passing 1.
    if (currentHealth < maxHealth) currentHealth += 1;
    UpdateHealthBar();
}

// ---- BlinkScript ----

void BlinkScript::describe(engine::TypeBuilder<BlinkScript>& t) {
    t.base<engine::Component>()
        .field("blinkTime", &BlinkScript::blinkTime)
        .field("duration", &BlinkScript::duration)
        .op("BlinkWhenGetHit", &BlinkScript::BlinkWhenGetHit)
        .op("EnableSprite", &BlinkScript::EnableSprite)
        .op("StopBlinkThread", &BlinkScript::StopBlinkThread)
        .routine("BlinkOut", &BlinkScript::BlinkOut);
}

void BlinkScript::Awake() {
    instance = this;
    for (engine::GameObject* child : gameObject().children())
        if (auto* r = child->GetComponentInChildren<engine::Renderer>(true)) {
            sprite = r;
            break;
        }
}

void BlinkScript::BlinkWhenGetHit() { startRoutine("BlinkOut"); }

// Makes the fighter immune for the flicker and a short while after it. With the defaults each pass
// adds about 0.083 to progress, so the flicker lasts about 1.2 seconds and immunity about 1.4.
engine::Routine BlinkScript::BlinkOut() {
    if (PlayerController* p = PlayerController::Instance.get()) p->canGetHit = false;
    if (engine().tracing()) engine().trace("blink", {{"what", "start"}});
    double progress = 0;
    do {
        if (engine::Renderer* r = sprite.get()) r->setEnabled(!r->enabled());
        co_await engine::WaitSeconds{blinkTime};
        progress += double(blinkTime * (1.0f / duration));
    } while (progress < 1);
    // The toggling may stop on a hidden frame, so the sprite is switched on whatever the number of
    // passes.
    EnableSprite();
    co_await engine::WaitSeconds{0.2};
    if (PlayerController* p = PlayerController::Instance.get()) p->canGetHit = true;
    if (engine().tracing()) engine().trace("blink", {{"what", "end"}});
}

void BlinkScript::EnableSprite() {
    if (engine::Renderer* r = sprite.get()) r->setEnabled(true);
}

void BlinkScript::StopBlinkThread() {
    // A blink cut short may have left the sprite hidden, and the stopped routine can no longer
    // show it.
    EnableSprite();
    stopAllRoutines();
}

// ---- MissAnimationScript ----

void MissAnimationScript::describe(engine::TypeBuilder<MissAnimationScript>& t) {
    t.base<engine::Component>().op("Disable", &MissAnimationScript::Disable);
}

void MissAnimationScript::Disable() {
    // The next miss switches the marker on again in CastAttack.
    gameObject().setActive(false);
    transform().setLocalScale({1, 1, 0});
}

} // namespace game
