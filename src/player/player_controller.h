// The fighter: taps dash it towards a side, the ray in front of it finds enemies, the attack
// animation's strike frame hits every enemy on the ray; a miss locks it for DELAY_MISS. Health,
// blows and defeat live here too. Other code reaches the fighter through PlayerController::Instance.
#pragma once

#include "platform/math.h"
#include "platform/reflection.h"
#include "player/abstract_player_controller.h"

namespace engine {
class BoxCollider2D;
class Renderer;
} // namespace engine

namespace game {

class AbstractEnemyScript;

class PlayerController : public AbstractPlayerController {
    GAME_COMPONENT(PlayerController)
public:
    static inline engine::Ref<PlayerController> Instance;

    float DELAY_MISS = 0.4f;
    float DELAY_HIT = 0.25f;
    double lastHitAt = -1; // game time of the last blow that cost a health point (-1: none yet)
    float delayToReturnIdle = 0.25f;
    bool isAttacking = false;
    int maxHealth = 4;
    int currentHealth = 4;
    engine::Ref<engine::GameObject> healthBar;
    bool isDie = false;
    bool canGetHit = true;
    // Out of sight for a skill (ZanthExplosion's vanishing): blows pass through it and the skill
    // buttons ignore presses, yet it is not defeated, so nothing that reads isDie is fooled.
    bool isVanished = false;
    engine::Ref<engine::Renderer> sprite;
    bool isUsingSkill = false;
    engine::Ref<engine::GameObject> missAnimation;
    float delayThrow = 0.15f;
    engine::TemplateRef throwItem;
    engine::Ref<engine::GameObject> throwPosition;
    bool floatUp = true;
    float floatSpeed = 0.15f;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    float superMoveSpeed = 18, superAtkLength = 2.4f, superDistanceMove = 4.5f;
    float normalMoveSpeed = 0, normalAtkLength = 0, normalDistanceMove = 0;
    int atkDamage = 1;
    int superAtkDamage = 3;
    std::string moveName = "Move";
    float floatCooldown = 0;
    float FLOAT_COOLDOWN = 0.6f;
    // The lasting skill now running (its class name, or null) and whether taps steer it; set and
    // cleared through beginLastingSkill / endLastingSkill (skills/lasting_skill.h).
    const char* lastingSkill = nullptr;
    bool lastingSkillSteers = false;
    float lastingSkillSeconds = 0; // its length in game time when it says (its timer shows it), else 0
    double lastingSkillSince = 0;  // game time of its start

    void Awake() override;
    void Update() override;

    virtual void MoveRight();
    virtual void MoveLeft();
    virtual void CastAttack();
    // Throws (player_controller_throw.cpp): Throw starts the animation, whose release frame calls
    // ThrowItem, which spends one weapon and lets it fly the way the fighter faces.
    virtual void Throw();
    void ThrowItem();
    virtual engine::Routine AutoReturnIdleAfterThrow();
    void MoveRightInTutorial();
    void MoveLeftInTutorial();
    engine::Routine Move(engine::Vec3 target);
    void FinishAttack();
    virtual engine::Routine AutoReturnToIdle(float time);
    void AutoReturn(float time);
    void StopAutoReturnThread();
    void UseSkill();
    void PreventIsUsingSkillTrueWhenIdle();
    void SwitchDirection();
    void TransformToSuperState();
    void FinishSuperState();
    void BuffAttack();
    void NormalAttack();

    void Die(const std::string& directionOfAttack) override;
    void UpdateHealthBar();
    void IncreaseHealth();

    // The strike probe from the centre of the fighter's box along its facing, for enemies only;
    // returns the hits.
    virtual int CastStrikeProbe();

    // The object that moves and turns as the fighter: its own, unless the controller sits on a
    // child of it (PlayerControler2). Whatever moves the fighter moves this.
    virtual engine::GameObject& movingObject() { return gameObject(); }

protected:
    // The tap rule: the upper four fifths, either half, not while paused.
    void readTap();
    // The blow of a strike on one enemy of the ray.
    virtual void strikeEnemy(AbstractEnemyScript& enemy);

    // The dash towards `target` at `speed` (read every frame), striking the first enemy its probe
    // meets; `freesAtEnd` also frees the fighter and makes it hittable when it arrives.
    engine::Routine dashTo(engine::Vec3 target, const float& speed, bool freesAtEnd);

private:
    void startDash(const std::string& direction, bool checked);
};

// Blinking and invincibility after a blow.
class BlinkScript : public engine::Component {
    GAME_COMPONENT(BlinkScript)
public:
    static inline engine::Ref<BlinkScript> instance;
    engine::Ref<engine::Renderer> sprite;
    float blinkTime = 0.1f;
    float duration = 1.2f;

    void Awake() override;
    void BlinkWhenGetHit();
    virtual engine::Routine BlinkOut();
    void EnableSprite();
    void StopBlinkThread();
};

// The marker a missed strike shows; its animation calls Disable at its end.
class MissAnimationScript : public engine::Component {
    GAME_COMPONENT(MissAnimationScript)
public:
    void Disable();
};

} // namespace game
