/*
 * Caches the components a fighter works with, turns it by rotating it about the y axis, and plays
 * its numbered attacks in a cycle. Awake fills the references and starts the cycle at 1.
 * currentDirection must agree with the rotation, so ChangeDirection writes both together. Both
 * forms of Die are empty and leave the effect of a blow to subclasses.
 */
#include "player/abstract_player_controller.h"

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/detector_collision.h"

namespace game {

void AbstractPlayerController::describe(engine::TypeBuilder<AbstractPlayerController>& t) {
    t.base<engine::Component>()
        .field("moveSpeed", &AbstractPlayerController::moveSpeed)
        .field("distanceMove", &AbstractPlayerController::distanceMove)
        .field("attackLength", &AbstractPlayerController::attackLength)
        .field("currentDirection", &AbstractPlayerController::currentDirection)
        .field("maxTypeAttack", &AbstractPlayerController::maxTypeAttack)
        .field("deltaXMoveAfterAtk", &AbstractPlayerController::deltaXMoveAfterAtk)
        .opWith<const std::string&>("Die", &AbstractPlayerController::Die)
        .op("ChangeDirection", &AbstractPlayerController::ChangeDirection);
}

void AbstractPlayerController::Awake() {
    animator = gameObject().GetComponent<engine::Animator>();
    rig2D = gameObject().GetComponent<engine::Rigidbody2D>();
    detector = gameObject().GetComponent<DetectorCollision>();
    currentTypeAttack = 1;
}

void AbstractPlayerController::Die(const std::string&, float, float) {}
void AbstractPlayerController::Die(const std::string&) {}

void AbstractPlayerController::ChangeDirection(const std::string& direction) {
    if (direction == currentDirection) return;
    engine::Vec3 e = transform().localEulerAngles();
    // Any string other than "right" turns the fighter to 180 degrees; the x and z angles are kept.
    e.y = direction == "right" ? 0.0f : 180.0f;
    transform().setLocalEulerAngles(e);
    currentDirection = direction;
}

void AbstractPlayerController::Attack() {
    engine::Animator* a = animator.get();
    std::string state = "Attack" + std::to_string(currentTypeAttack) + (isInSuperState ? "Super" : "");
    if (a) a->Play(state);
    // Advanced after the state name is built, so this blow uses the old number: with maxTypeAttack
    // 3 the calls play Attack1, Attack2, Attack3, then Attack1 again.
    currentTypeAttack = currentTypeAttack + 1 > maxTypeAttack ? 1 : currentTypeAttack + 1;
}

} // namespace game
