// The ordinary enemy, and the base of every kind but the robot: it walks at the fighter while
// bobbing, halts and strikes once the fighter is in its reach, is stunned and pushed back by a hit
// that leaves it health, and when killed is flung back the way it came, drops loot and counts
// for the wave. A kind that replaces Start, Update, a routine or a virtual operation replaces it
// wholesale; routines are started by name, so the most derived kind's version runs.
#pragma once

#include <string>
#include <vector>

#include "enemies/abstract_enemy_script.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class EnemyScript : public AbstractEnemyScript {
    GAME_COMPONENT(EnemyScript)
public:
    // Taken from delayToReturnIdle for the last wait of an attack.
    static inline float DELAY_TO_RETURN_IDLE = 0.3f;

    int health = 1;
    std::string currentDirection = "right"; // where it walks and probes: "left" or "right"
    bool isDie = false;
    float moveSpeed = 0; // world units per second
    bool isRunning = false;
    std::string currentSide = "right"; // the side of the field it came from
    bool isNearPlayer = false;
    float attackLength = 0; // the probe's length: the enemy's reach
    float smallDelayAfterAttack = 0;
    float delayToReturnIdle = 0.3f;
    bool isAttacking = false;
    engine::RoutineHandle autoReturnIdle;
    bool checkNearPlayer = false;
    bool isStun = false;
    float stunCooldown = 0;
    float MAX_STUN_COOLDOWN = 0;
    float deltaXPullback = 0;
    float speedPullBack = 0;
    bool floatUp = false;
    float floatSpeed = 0;
    float timeFloat = 0;
    bool checkCallSwitchDirection = false;
    engine::Ref<engine::BoxCollider2D> boundOfObject;
    std::vector<std::string> attackNames;

private:
    bool isUsingSkill = false;
    bool hasUseSkill = true; // no skill attack is pending

public:
    float origionalAtkLength = 0;
    engine::TemplateRef skillObject;
    engine::Ref<engine::GameObject> spawmSkillPoint;
    bool hasSkill = false;
    float currentFLoatTime = 0;
    float delayAfterSkill = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

    using AbstractEnemyScript::Die;
    void Die() override;
    void Die(int damage) override;
    void DieBySkill() override;
    // Replaces the base's, which does nothing, so that every kind from here on can replace it.
    virtual void MulSpeed(float ratio);

    void SetSide(const std::string& side);
    void CastAttack();
    void Shoot();
    void GetHit();
    void ChangeDirection(const std::string& direction);
    int GetIntDirection();
    std::string GetDirection();
    void EndStun();

    virtual engine::Routine PullBack();
    virtual engine::Routine AutoReturnToIdle();
    virtual engine::Routine AutoReturnToIdleAfterSkill();
    virtual engine::Routine SwitchFloatDirection();

    bool usingSkill() const { return isUsingSkill; }
    bool skillPending() const { return !hasUseSkill; }

protected:
    virtual void Attack();
    virtual void SkillAttack();

    // Probes from the centre of boundOfObject along currentDirection, attackLength long.
    int CastProbe();
    // The first hit of the latest probe tagged "Player", or null.
    engine::Collider2D* FirstPlayerHit() const;
    void PlayState(const std::string& state);
    // Reports what a template must give (body, animator, probe, box, loot, an attack).
    void CheckComponents();

private:
    void Stun();
    void DeathSequence(const char* cause);
    bool pullingBack_ = false; // a push-back is moving the enemy; its walk waits
};

} // namespace game
