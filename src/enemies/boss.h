// The boss of every tenth wave from 20. It switches between an attack mode (close blows) and a
// skill mode (a ranged shot), counts the hits it takes and after a random number of them escapes:
// it teleports to the fighter's other side or leaps far back. Down to 14 health it also teleports
// away after each close blow and may follow its skill with a teleport strike. Its death, however
// it comes, lowers the red alarm and heals the fighter.
#pragma once

#include <string>

#include "enemies/pullbackable_enemy.h"

namespace game {

// What the boss's death gives the fighter. The fighter's health item will heal with its own
// bonus and effect (HealthItem::UseItemBonus); until then the boss heals one point directly.
void healFighterForBossKill();

class Boss : public PullbackableEnemy {
    GAME_COMPONENT(Boss)
public:
    static constexpr int kLowHealth = 14; // from here on it teleports after blows
    // The boss on the field (the last one to arrive), for the HUD.
    static inline engine::Ref<Boss> Instance;

    int MaxHitCanGet = 3;
    int currentHitGet = 0;
    float longPullbackDistance = 4;
    float fastSpeedPullBack = 8;
    float skillAttackLength = 4;
    int currentState = 1; // 1: attack mode, 2: skill mode
    float currentDelay = 0;
    float DELAY_SKILL = 1.5f;
    float DELAY_ATTACK = 0;
    float distanceTeleport = 0;
    bool canGetHit = false;
    float origionalY = -1.33f;
    float fastMoveSpeed = 2;
    float origionalMoveSpeed = 1;
    std::string moveName = "Running";
    bool isTeleporting = false; // out of sight in a teleport: no walking, bobbing, probing or hits
    bool isFloating = true;

    void Start() override;
    void Update() override;

    using PullbackableEnemy::Die;
    void Die() override;
    void Die(int damage) override;
    void DieBySkill() override;

    void ChangeStateNormal();
    void ChangeState();
    void Escape();
    void TeleportAfterAttack();

    // Animation events of the teleport states.
    void Teleport();
    void TeleportEscape();
    void TeleportAttack();
    void Appear();
    void KillBoss();

    engine::Routine AutoTeleportAfterAttack();
    engine::Routine ReturnIdleAfterSkillThread();
    engine::Routine LongPullBack();

protected:
    void Attack() override;
    void SkillAttack() override;

private:
    void SetMode(int mode);
    void HitThatLeavesHealth();
    void Fall(engine::Vec2 force, bool turn, const char* cause);
    void ChooseGait();
    void PlaceBeside(float dx, bool faceLeft);
    float FighterX() const;
    void BeginTeleport(const char* state, const char* step);
    bool killed_ = false; // KillBoss has run
    int arrivedWith_ = 0;

public:
    // Its health when it arrived: the HUD's bar is full then.
    int arrivedWith() const { return arrivedWith_; }
};

} // namespace game
