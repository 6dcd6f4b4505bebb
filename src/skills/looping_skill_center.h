// The looping strike the twin centre skills share (BatQuaiChuong, Dramor). The start state calls
// ChangeToLoop: after delayToLoop it plays "Loop" and starts ChangeToEnd, which plays "End" after
// skillTime. Every frame while isUsingSkill, taps turn the fighter and a probe along its facing
// strikes each enemy on it; the subclasses choose the blow and what is shown. The fighter's defeat
// stops both routines (it stops every routine of SkillCenter::instance) and hides the effects.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class AbstractEnemyScript;
class DetectorCollision;

class LoopingSkillCenter : public SkillCenter {
    GAME_COMPONENT(LoopingSkillCenter)
public:
    engine::Ref<engine::GameObject> hitEffect; // the hit flashes ahead of the fighter
    float delayToLoop = 0.2f;                  // seconds from ChangeToLoop to "Loop"
    float skillTime = 3;                       // seconds of the loop
    bool isUsingSkill = false;                 // the strike and the tap steering are on
    int hits = 0;                              // the last probe's hits (enemies only)
    float skillAttackLength = 3;               // the probe's length

    // Checks the set-up once: times and length in range, and the fighter's animation has the start,
    // "Loop" and "End" states. A fault is a data error naming file and field, and the skill is
    // refused (a press does nothing) rather than leave the fighter busy for ever.
    void Start() override;
    void Update() override;
    void UseSkill() override;

    void ShowHitEffect();
    void HideHitEffect();
    void ChangeToLoop(); // starts the routine of that name
    void ChangeToEnd();  // starts the routine of that name
    void MakeSkillSound();
    void MakeBatQuaiHitSound();
    virtual void SumonCircle() {}
    virtual void HideCircle() {}
    virtual void HideEffectWhenDie();

    // How far the loop has run: 0 at its start, 1 at its end, -1 outside it (the circle's timer).
    float loopProgress() const;

protected:
    // The class name, for the lastingSkill record.
    virtual const char* kind() const = 0;
    virtual DetectorCollision* probe() = 0;
    virtual void blow(AbstractEnemyScript& enemy) = 0;
    static void show(engine::Ref<engine::GameObject>& object, bool on);

private:
    engine::Routine loopAfterDelay();
    engine::Routine endAfterSkillTime();
    void strikeAhead(PlayerController& fighter);
    bool setUpIsSound();
    double loopStartedAt_ = -1; // game time the loop began; -1 outside it
    bool effectsCleared_ = false;
    bool refused_ = false;
};

} // namespace game
