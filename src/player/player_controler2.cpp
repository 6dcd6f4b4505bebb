/*
 * Runs the tap-driven dash of a fighter that is moved through its parent object. A tap passes from
 * readTap to a move override and on to move2, which takes the busy flags and starts Move2; that
 * routine shifts the parent frame by frame, probes after each step and calls Attack on contact or
 * arrival. Position and facing go through movingObject, while the flags and currentDirection are
 * shared with the base class.
 */
#include "player/player_controler2.h"

#include "enemies/abstract_enemy_script.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/detector_collision.h"
#include "skills/skill_object_kinds.h"

namespace game {

using engine::Vec3;

void PlayerControler2::describe(engine::TypeBuilder<PlayerControler2>& t) {
    t.base<PlayerController>().field("rayOrigion", &PlayerControler2::rayOrigion);
}

// The body that falls at defeat (and that the leaping skills lift) is the moving object's.
void PlayerControler2::Awake() {
    PlayerController::Awake();
    // A body found on the moving object replaces whatever rig2D held; with none there, rig2D stays
    // as the base's Awake left it.
    if (auto* body = movingObject().GetComponent<engine::Rigidbody2D>()) rig2D = body;
}

void PlayerControler2::Start() {
    if (!rayOrigion)
        engine().reportDataError(
            {templateFileOf(gameObject()), gameObject().path(), "PlayerControler2.rayOrigion",
             "names no object of the fighter: its probes start at the centre of its box"});
}

engine::GameObject& PlayerControler2::movingObject() {
    engine::GameObject* parent = gameObject().parent();
    return parent ? *parent : gameObject();
}

void PlayerControler2::Update() { readTap(); }

void PlayerControler2::MoveRight() { move2("right"); }
void PlayerControler2::MoveLeft() { move2("left"); }

void PlayerControler2::move2(const char* direction) {
    if (isUsingSkill || isAttacking || isDie) return;
    isUsingSkill = true;
    // A return to idle still pending from the last attack would clear isAttacking in mid-dash, so
    // routines are stopped before the flag is set.
    stopAllRoutines();
    isAttacking = true;
    ChangeDirection(direction);
    const Vec3 p = movingObject().transform.position();
    // ChangeDirection has already set currentDirection: from x 1 with distanceMove 3, a left dash
    // gets target x -2.
    const float dx = currentDirection == "right" ? distanceMove : -distanceMove;
    if (animator) animator->Play("Move");
    startRoutine(Move2({p.x + dx, p.y, p.z}), "Move2");
}

engine::Routine PlayerControler2::Move2(Vec3 target) {
    bool struck = false;
    for (;;) {
        engine::Transform& t = movingObject().transform;
        const Vec3 p = t.position();
        if (struck || (p.x == target.x && p.y == target.y)) {
            if (!struck) Attack();
            engine().traceLine("move2").text("end", struck ? "struck" : "reached").number("x", p.x);
            co_return;
        }
        const float step = moveSpeed * engine().time.deltaTime;
        const float dx = target.x - p.x, dy = target.y - p.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        // Landing exactly on the target makes the equality test above come true: with 0.2 left and
        // a step of 0.3 it lands instead of overshooting.
        if (dist <= step || dist == 0)
            t.setPosition({target.x, target.y, p.z});
        else
            t.setPosition({p.x + dx / dist * step, p.y + dy / dist * step, p.z});
        // It stops where it strikes: the next pass ends the dash there.
        if (enemyAhead()) {
            Attack();
            struck = true;
        }
        co_await engine::NextFrame{};
    }
}

bool PlayerControler2::enemyAhead() {
    const int n = CastStrikeProbe();
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* o = detector->hitObject(i); o && o->tag == "Enemy") return true;
    return false;
}

int PlayerControler2::CastStrikeProbe() {
    engine::GameObject* from = rayOrigion.get();
    // Without a detector the base returns 0 hits, so enemyAhead's loop does not reach the null
    // pointer.
    if (!detector || !from) return PlayerController::CastStrikeProbe();
    return detector->DetectedCollision(from->transform.position(),
                                       {currentDirection == "right" ? 1.0f : -1.0f, 0, 0}, attackLength,
                                       engine::layerBit(engine::Layer::Enemy));
}

// Passes no damage figure, so atkDamage and superAtkDamage do not count in this blow.
void PlayerControler2::strikeEnemy(AbstractEnemyScript& enemy) { enemy.Die(); }

void PlayerControler2::ChangeDirection(const std::string& direction) {
    if (direction == currentDirection) return;
    engine::Transform& t = movingObject().transform;
    Vec3 e = t.localEulerAngles();
    e.y = direction == "right" ? 0.0f : 180.0f;
    t.setLocalEulerAngles(e);
    currentDirection = direction;
}

} // namespace game
