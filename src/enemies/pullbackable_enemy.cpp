/*
 * Moves an enemy that answers a survived hit with a flight away from the fighter. Die takes the
 * damage and leads either to ThrowBack or to the base's DeathSequence; ThrowBack starts the
 * PullBack routine, which moves the enemy frame by frame. isPullback links the two sides: while it
 * is set, Update keeps bobbing the enemy but neither walks it nor lets it look for the fighter.
 */
#include "enemies/pullbackable_enemy.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kRandomPullbackMin = 2.0f, kRandomPullbackMax = 2.8f;
const std::string kPullBack = "PullBack";
} // namespace

void PullbackableEnemy::describe(engine::TypeBuilder<PullbackableEnemy>& t) {
    t.base<EnemyScript>()
        .field("isPullback", &PullbackableEnemy::isPullback)
        .field("xForce", &PullbackableEnemy::xForce)
        .field("yForce", &PullbackableEnemy::yForce)
        .field("hasRandomPullBackRange", &PullbackableEnemy::hasRandomPullBackRange);
}

void PullbackableEnemy::Update() {
    if (isDie) return;
    const float dt = engine().time.deltaTime;
    Vec3 p = transform().position();
    if (isRunning && !isAttacking && !isPullback) p.x += moveSpeed * float(GetIntDirection()) * dt;
    // It bobs on through its skill too.
    p.y += floatUp ? floatSpeed * dt : -floatSpeed * dt;
    transform().setPosition(p);
    currentFLoatTime -= dt;
    if (currentFLoatTime < 0) {
        floatUp = !floatUp;
        currentFLoatTime = timeFloat;
    }

    MeetFighterAhead(!isPullback);
}

void PullbackableEnemy::Die() { Die(1); }

void PullbackableEnemy::Die(int damage) {
    if (isDie) return;
    health -= damage;
    if (health > 0)
        ThrowBack();
    else
        DeathSequence("hit", {xForce, yForce});
}

void PullbackableEnemy::ThrowBack() {
    // Stopping first lets a second hit in mid-flight replace the running throw with a new one from
    // the present position; stopping after startRoutine would end the new throw as well.
    stopAllRoutines();
    isPullback = true;
    PlayState("GetHit");
    TraceStep("thrownBack");
    startRoutine(kPullBack);
}

void PullbackableEnemy::EndStun() {
    if (isStun) EnemyScript::EndStun();
}

engine::Routine PullbackableEnemy::PullBack() {
    engine::Random& random = *engine().services().random;
    if (hasRandomPullBackRange) deltaXPullback = random.range(kRandomPullbackMin, kRandomPullbackMax);
    const Vec3 start = transform().position();
    // Away from the fighter: back along the way it walks.
    const bool walkingRight = currentDirection == "right";
    // Walking right from x = 5 with a distance of 2.4 gives a target at x = 2.6; walking left
    // gives 7.4.
    const Vec2 target{start.x + (walkingRight ? -deltaXPullback : deltaXPullback), start.y};
    auto shortOfTarget = [&] {
        float x = transform().position().x;
        return walkingRight ? x > target.x : x < target.x;
    };
    while (shortOfTarget()) {
        Vec3 p = transform().position();
        Vec2 toTarget = target - p.xy();
        float distance = toTarget.length();
        float step = speedPullBack * engine().time.deltaTime;
        // The last step lands exactly on the target: at speed 10 and a frame of 0.02 s the step is
        // 0.2, so a remaining 0.15 is closed without overshooting.
        if (distance <= step) {
            p.x = target.x;
            p.y = target.y;
        } else if (speedPullBack <= 0) {
            break; // a template without a speed: it would never arrive
        } else {
            p.x += toTarget.x * (step / distance);
            p.y += toTarget.y * (step / distance);
        }
        transform().setPosition(p);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{0.2};
    if (!isDie) PlayState("Idle");
    co_await engine::WaitSeconds{1.0};
    if (isDie) co_return;
    // It has stood for 0.2 + 1.0 seconds by now; clearing these flags lets Update walk it again.
    isPullback = false;
    isAttacking = false;
    if (!isNearPlayer) PlayState("Running");
}

} // namespace game
