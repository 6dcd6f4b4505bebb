// The ordinary enemy, and the base of every kind but the robot: it walks at the fighter while
// bobbing, halts and strikes once the fighter is in its reach, is stunned and pushed back by a hit
// that leaves it health, and when killed is flung back the way it came, drops loot and counts
// for the wave. A kind that replaces Start, Update, a routine or a virtual operation replaces it
// wholesale; routines are started by name, so the most derived kind's version runs.
#pragma once

#include <string>
#include <vector>

#include "enemies/abstract_enemy_script.h"
#include "enemies/aut_explosion_skill.h"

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

protected:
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
    void OnDestroy() override;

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
    // Kinds whose hit interrupts a step of their own (a halt, a crouch, an entrance) finish or
    // restart that step here, so no hit leaves them stuck in it.
    virtual void EndStun();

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
    // The look ahead of the kinds whose own step can hold their blow back (a push-back, a
    // teleport, an entrance not yet made): with `mayStrike` and the fighter on the probe the walk
    // stops and a blow starts; otherwise the walk goes on.
    void MeetFighterAhead(bool mayStrike);
    // The first hit of the latest probe tagged "Player", or null.
    engine::Collider2D* FirstPlayerHit() const;
    void PlayState(const std::string& state);
    // Reports what a template must give (body, animator, probe, box, loot, an attack).
    void CheckComponents();
    // A data fault of this enemy's template, reported once however many enemies share it.
    void ReportTemplateFault(const char* field, const std::string& message);

    void Stun();
    // Flung up and back towards the side it came from with `force` (x outwards), then reported.
    void DeathSequence(const char* cause, engine::Vec2 force = {220, 300});
    // The stun of the kinds whose update does not count it down ends with their "GetHit" state.
    // Should anything cut that state short (an attack, an entrance), it ends when the state is
    // left, instead of never.
    void EndStunOnceGetHitIsOver();
    // The position's walk, bob by routine, as the appearing enemies and the long-range one do.
    void BobByRoutine(engine::Vec3& p);
    // Whether this frame's walk may move the enemy. Every kind's walk asks: it waits while a
    // push-back carries the enemy, or the two cancel out every frame and the push-back, never
    // reaching its end, freezes the enemy on the spot for good.
    bool mayWalk() const;
    // An `enemyStep` trace event: one of this enemy's behaviour steps, for outside checks.
    void TraceStep(const char* step);
    // The teleporting kinds' reappearance: `distance` beyond the fighter on its other side, facing
    // it, with the teleport sound and the "Appear" state (about where it was without a fighter).
    void ReappearAcrossTheFighter(float distance);

    bool pullingBack_ = false;       // a push-back is moving the enemy; its walk waits
    engine::RoutineHandle pullBack_; // a push-back stopped half-way holds up no walk
    engine::RoutineHandle bobTurn_;  // the bob's next turn, for the kinds that bob by routine
    BombRack bombs_;
};

} // namespace game
