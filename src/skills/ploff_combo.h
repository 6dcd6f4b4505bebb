// Lodrey's combo, a lasting centre skill: the start state stamps and kicks out both ways, then the
// loop ("Skill3") throws a flurry of blows along the fighter's facing for `skillTime` seconds while
// taps turn it, and the end state ("Skill3End") lands one long kick that kills outright.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class PloffCombo : public SkillCenter {
    GAME_COMPONENT(PloffCombo)
public:
    float skillTime = 2.4f;
    bool isUsingCombo = false; // tap steering is on
    float comboAttackLength = 1.8f;
    float longAttackLength = 3.2f;
    int hits = 0; // enemies the last strike found

    void Update() override;

    // Into the loop, unless the fighter has fallen in the meantime; it can be hit while it lasts.
    void ChangeToLoop();
    // One blow of the flurry: 2 damage to every enemy within comboAttackLength, or the miss sound.
    void CastComboAttack();
    // The closing kick: every enemy within longAttackLength is killed outright.
    void CastLongAttack();
    void SetStartCombo() { isUsingCombo = true; }
    void SetFinishCombo() { isUsingCombo = false; }
    // Starts the routine of the same name: the loop's length, then the end state.
    void FinishCombo();
    virtual engine::Routine FinishComboRoutine();

private:
    enum class Blow { Two, Kill };
    void strikeAlongFacing(float length, Blow blow);
};

} // namespace game
