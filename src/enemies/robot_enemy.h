// The robot: an enemy of its own, not an EnemyScript. It draws a long reach before its first
// frame, walks until the fighter is within it and fires from there with its one attack state,
// "SkillAttack" (the state's events shoot the enemies' bomb or strike). A hit it survives stuns
// it and hops it one unit back; the stun lasts until "GetHit" calls EndStun.
#pragma once

#include <string>

#include "enemies/abstract_enemy_script.h"
#include "enemies/aut_explosion_skill.h"

namespace game {

class RobotEnemy : public AbstractEnemyScript {
    GAME_COMPONENT(RobotEnemy)
public:
    static inline float DELAY_TO_RETURN_IDLE = 0.3f;

    engine::TemplateRef skillObject;
    engine::Ref<engine::GameObject> spawmSkillPoint;
    engine::Ref<engine::GameObject> rayOrigion;
    int health = 1;
    std::string currentDirection = "right";
    bool isDie = false;
    float moveSpeed = 0;
    bool isRunning = false;
    std::string currentSide = "right";
    bool isNearPlayer = false;
    float attackLength = 0;
    float smallDelayAfterAttack = 0;
    float delayToReturnIdle = 0.3f;
    bool isAttacking = false;
    engine::RoutineHandle autoReturnIdle;
    bool checkNearPlayer = false;
    std::string origionalDirection;
    bool isStun = false;
    bool floatUp = false;
    float floatSpeed = 0;
    float timeFloat = 0;
    bool checkCallSwitchDirection = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnDestroy() override;

    using AbstractEnemyScript::Die;
    void Die() override;
    void Die(int damage) override;
    void DieBySkill() override;
    virtual void MulSpeed(float ratio);

    void SetSide(const std::string& side);
    void CastAttack();
    void Shoot();
    void GetHit();
    void ChangeDirection(const std::string& direction);
    int GetIntDirection();
    std::string GetDirection();
    void EndStun();
    // Destroys the robot at once.
    void RemoveRobot();

    void Attack();
    virtual engine::Routine PullBack();
    virtual engine::Routine AutoReturnToIdle();
    virtual engine::Routine SwitchFloatDirection();

    bool usingSkill() const { return isUsingSkill; }

private:
    int ProbeAhead();
    engine::Collider2D* FirstPlayerHit() const;
    void PlayState(const std::string& state);
    void TraceStep(const char* step);
    void DeathSequence(const char* cause);
    // The walk waits for the hop, or the two cancel out every frame and freeze the robot where
    // the hop ends, for good.
    bool mayWalk() const;
    bool isUsingSkill = false;
    bool hitShown_ = false;     // the stun came with "GetHit", whose end ends it
    bool hopping_ = false;      // the hop is moving the robot
    engine::RoutineHandle hop_; // a hop stopped half-way holds up no walk
    BombRack bombs_;
};

} // namespace game
