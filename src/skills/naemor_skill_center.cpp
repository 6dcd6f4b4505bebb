/*
 * Runs a timed bombardment in slow motion, with the fighter shielded from blows. UseSkill takes
 * the shield, slows time and starts a routine that later restores both; SumonMiniBomb copies a
 * bomb whenever it is called. Two flags are kept apart because they end at different moments:
 * isUsingSkill covers steering and recasting, holdsNoHit_ covers the shield. A defeat cuts the
 * routine short, so Update watches for it and releases the shield itself.
 */
#include "skills/naemor_skill_center.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_button.h"
#include "skills/skill_object_kinds.h"

namespace game {

namespace {
// The lasting skill is begun and ended under this one name, so both calls must use the same
// constant.
constexpr const char* kSkill = "NaemorSkillCenter";
// The bombs are timed for the slow motion: time runs at a fifth while the skill lasts.
constexpr float kSlowMotion = 0.2f;
// The inverse of kSlowMotion; change the two together. It turns real seconds into game seconds:
// 2.5 / 5 = 0.5 game seconds, which last 2.5 real seconds at a fifth of normal speed.
constexpr float kSlowFactor = 5.0f;
} // namespace

void NaemorSkillCenter::describe(engine::TypeBuilder<NaemorSkillCenter>& t) {
    t.base<SkillCenter>()
        .field("isUsingSkill", &NaemorSkillCenter::isUsingSkill)
        .field("skillCenterTime", &NaemorSkillCenter::skillCenterTime)
        .field("miniBomb", &NaemorSkillCenter::miniBomb)
        .field("miniBombTransform", &NaemorSkillCenter::miniBombTransform)
        .field("delayBeforeCanGetHit", &NaemorSkillCenter::delayBeforeCanGetHit)
        .op("SetNonUsingSkill", &NaemorSkillCenter::SetNonUsingSkill)
        .op("SetCanGetHit", &NaemorSkillCenter::SetCanGetHit)
        .op("SumonMiniBomb", &NaemorSkillCenter::SumonMiniBomb);
}

void NaemorSkillCenter::Start() {
    const std::string file = templateFileOf(gameObject());
    if (miniBomb.empty()) {
        engine().reportDataError({file, gameObject().path(), "NaemorSkillCenter.miniBomb",
                                  "the bombardment needs a bomb template (a MiniBomb)"});
        // Without a usable template no bomb is thrown, but the slow motion and the shield still
        // run. A missing spawn point is only reported and refuses nothing.
        refused_ = true;
    } else {
        refused_ = !checkSpawnedTemplate(engine(), gameObject(), miniBomb.name, "NaemorSkillCenter.miniBomb");
    }
    if (!miniBombTransform)
        engine().reportDataError({file, gameObject().path(), "NaemorSkillCenter.miniBombTransform",
                                  "no spawn point for the bombs: they leave from the fighter itself"});
}

void NaemorSkillCenter::Update() {
    realTime_.follow(animator.get());
    releaseOnDefeat();
    PlayerController* p = skillFighter();
    if (isUsingSkill && p && !p->isDie) steerByTap(*p);
}

// A defeat stops the routine that would give the fighter back to blows; the defeat has set time
// to normal already, and the fighter must not be left unhittable for whatever reads it next.
void NaemorSkillCenter::releaseOnDefeat() {
    PlayerController* p = skillFighter();
    // holdsNoHit_ limits this to a shield taken by this skill, so a canGetHit that something else
    // has cleared is left alone.
    if (!holdsNoHit_ || !p || !p->isDie) return;
    holdsNoHit_ = false;
    isUsingSkill = false;
    p->canGetHit = true;
}

void NaemorSkillCenter::UseSkill() {
    SkillCenter::UseSkill();
    PlayerController* p = skillFighter();
    // The base call may not have led to a cast, so the animator's state is the proof that it did.
    // isUsingSkill keeps a second press from starting the skill over while it runs.
    if (!p || p->isDie || !animator || !animator->IsInState(skillName) || isUsingSkill) return;
    isUsingSkill = true;
    if (BlinkScript* blink = BlinkScript::instance.get()) {
        // A blink stopped halfway could leave the sprite hidden, so the sprite is switched on
        // right after.
        blink->stopAllRoutines();
        blink->EnableSprite();
    }
    p->canGetHit = false;
    holdsNoHit_ = true;
    beginLastingSkill(*p, kSkill, true, skillCenterTime / kSlowFactor); // game time: it runs slowed
    // An earlier routine may still be waiting out delayBeforeCanGetHit; left running, it would
    // lift the shield in the middle of this cast.
    stopRoutine("FinishSKillCenterThread");
    startRoutine(FinishSKillCenterThread(), "FinishSKillCenterThread");
    if (setSkillTimeScale(engine(), kSlowMotion)) realTime_.switchOn(animator.get());
}

engine::Routine NaemorSkillCenter::FinishSKillCenterThread() {
    co_await engine::WaitSeconds{skillCenterTime / kSlowFactor};
    PlayerController* p = skillFighter();
    // On defeat the routine leaves without lifting the shield; releaseOnDefeat does that.
    if (!p || p->isDie) co_return;
    play("Skill3End");
    // Time is normal again before the second wait, so delayBeforeCanGetHit needs no division: 0.5
    // means half a real second.
    setSkillTimeScale(engine(), 1);
    co_await engine::WaitSeconds{delayBeforeCanGetHit};
    SetCanGetHit();
}

// Ends the steering and allows a new cast, but leaves the shield, which lasts until SetCanGetHit.
void NaemorSkillCenter::SetNonUsingSkill() {
    isUsingSkill = false;
    if (PlayerController* p = skillFighter()) endLastingSkill(*p, kSkill);
}

void NaemorSkillCenter::SetCanGetHit() {
    // Cleared together with the shield, so a later defeat finds nothing to release.
    holdsNoHit_ = false;
    if (PlayerController* p = skillFighter()) p->canGetHit = true;
}

void NaemorSkillCenter::SumonMiniBomb() {
    if (refused_ || !lastingSkillMayStrike()) return;
    engine::GameObject* at = miniBombTransform.get();
    // Position and rotation come from the same transform, so a bomb takes its facing from the
    // spawn point, or from the fighter when there is none.
    engine::Transform& from = at ? at->transform : transform();
    engine().instantiate(miniBomb, from.position(), from.eulerAngles());
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSmallBlastSound();
}

// Unlike the base it leaves canGetHit alone: the routine gives the fighter back to blows.
void NaemorSkillCenter::AutoReturnIdleAfterSkillCenter() {
    if (SkillCenterButton* b = SkillCenterButton::instance.get()) b->Refresh();
    PlayerController* p = skillFighter();
    if (!p) return;
    // This is the player's own flag, not this component's isUsingSkill, which SetNonUsingSkill
    // clears.
    p->isUsingSkill = false;
    p->AutoReturn(delayToReturnIdle);
}

} // namespace game
