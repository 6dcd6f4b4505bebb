/*
 * Runs the combo's loop and its blows. ChangeToLoop plays the loop state and begins the lasting
 * skill, Update lets taps steer while isUsingCombo is set, and the two cast operations share one
 * probe that differs in length and blow. FinishCombo starts the timed routine that plays the end
 * state and ends the lasting skill under the same kSkill name it began with.
 */
#include "skills/ploff_combo.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_strike.h"

namespace game {

namespace {
constexpr const char* kSkill = "PloffCombo";

// Gives null for a fallen fighter as well as a missing one, so callers need a single test.
PlayerController* standingFighter() {
    PlayerController* p = PlayerController::Instance.get();
    return p && !p->isDie ? p : nullptr;
}
} // namespace

void PloffCombo::describe(engine::TypeBuilder<PloffCombo>& t) {
    t.base<SkillCenter>()
        .field("skillTime", &PloffCombo::skillTime)
        .field("isUsingCombo", &PloffCombo::isUsingCombo)
        .field("comboAttackLength", &PloffCombo::comboAttackLength)
        .field("longAttackLength", &PloffCombo::longAttackLength)
        .op("ChangeToLoop", &PloffCombo::ChangeToLoop)
        .op("CastComboAttack", &PloffCombo::CastComboAttack)
        .op("CastLongAttack", &PloffCombo::CastLongAttack)
        .op("SetStartCombo", &PloffCombo::SetStartCombo)
        .op("SetFinishCombo", &PloffCombo::SetFinishCombo)
        .op("FinishCombo", &PloffCombo::FinishCombo)
        .routine("FinishCombo", &PloffCombo::FinishComboRoutine);
}

void PloffCombo::Update() {
    if (!isUsingCombo) return;
    if (PlayerController* p = standingFighter()) steerByTap(*p);
}

void PloffCombo::ChangeToLoop() {
    PlayerController* p = standingFighter();
    if (!p) return;
    play("Skill3");
    isUsingCombo = true;
    p->canGetHit = true;
    beginLastingSkill(*p, kSkill, true);
}

void PloffCombo::CastComboAttack() { strikeAlongFacing(comboAttackLength, Blow::Two); }
void PloffCombo::CastLongAttack() { strikeAlongFacing(longAttackLength, Blow::Kill); }

// The probe returns enemies only, so "nothing but the fighter on it" reads as "no enemy found".
void PloffCombo::strikeAlongFacing(float length, Blow blow) {
    if (!lastingSkillMayStrike()) return;
    PlayerController* p = standingFighter();
    SoundManager* sound = SoundManager::Instance.get();
    ProbedEnemies found = probeEnemies(*p, facingOf(*p), length);
    // Takes the probe's count before the loop, so it includes entries that turn out empty below,
    // and a miss resets it to 0.
    hits = found.count;
    if (found.count == 0) {
        if (sound) sound->MakeMissSound();
        return;
    }
    for (int i = 0; i < found.count; ++i) {
        AbstractEnemyScript* enemy = found.enemies[size_t(i)].get();
        // An entry may no longer lead to an enemy; it is passed over and the rest are still
        // struck.
        if (!enemy) continue;
        if (sound) sound->MakeRandomHitSound();
        if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
            fx->GenRandomEffect(&enemy->gameObject());
        if (blow == Blow::Two)
            enemy->Die(2);
        else
            enemy->DieBySkill();
    }
}

void PloffCombo::FinishCombo() {
    // Started by name, which describe ties to FinishComboRoutine; the operation of the same name
    // is this method.
    if (standingFighter()) startRoutine("FinishCombo");
}

engine::Routine PloffCombo::FinishComboRoutine() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
    co_await engine::WaitSeconds{skillTime};
    // Looked up again because the fighter may have fallen or gone during the wait; the end state
    // must not play then.
    PlayerController* p = standingFighter();
    if (!p) co_return;
    play("Skill3End");
    // Steering stops with the loop, so taps no longer turn the fighter through this class during
    // the closing kick.
    isUsingCombo = false;
    endLastingSkill(*p, kSkill);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

} // namespace game
