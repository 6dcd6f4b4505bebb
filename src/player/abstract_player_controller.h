// What every fighter controller answers to: enemies' blows reach the fighter through Die, skills
// and throws turn it with ChangeDirection.
#pragma once

#include <string>

#include "platform/component.h"

namespace engine {
class Animator;
class Rigidbody2D;
} // namespace engine

namespace game {

class DetectorCollision;

class AbstractPlayerController : public engine::Component {
    GAME_COMPONENT(AbstractPlayerController)
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody2D> rig2D;
    float moveSpeed = 12;
    float distanceMove = 3;
    float attackLength = 1.6f;
    std::string currentDirection = "right";
    int maxTypeAttack = 3;
    int currentTypeAttack = 1;
    engine::Ref<DetectorCollision> detector;
    float deltaXMoveAfterAtk = 0.4f;
    bool isInSuperState = false;

    void Awake() override;

    virtual void Die(const std::string& directionOfAttack, float xForce, float yForce);
    // A blow from an enemy on that side; does nothing here (PlayerController costs a health point).
    virtual void Die(const std::string& directionOfAttack);
    virtual void ChangeDirection(const std::string& direction);
    void Attack();
};

} // namespace game
