/*
 * Runs a timed loop from two chained routines while Update does the striking. loopAfterDelay plays
 * "Loop", opens the lastingSkill record and starts endAfterSkillTime, which closes the record and
 * plays "End". The strikes follow isUsingSkill, not the routines' clock, so the two are switched
 * separately. Start's check decides whether UseSkill passes a press on at all, and a defeat seen
 * in Update clears the effects once.
 */
#include "skills/looping_skill_center.h"

#include <array>

#include "enemies/abstract_enemy_script.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/data_error.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/detector_collision.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_kinds.h"
#include "skills/skill_strike.h"

namespace game {

void LoopingSkillCenter::describe(engine::TypeBuilder<LoopingSkillCenter>& t) {
    t.base<SkillCenter>()
        .field("hitEffect", &LoopingSkillCenter::hitEffect)
        .field("delayToLoop", &LoopingSkillCenter::delayToLoop)
        .field("skillTime", &LoopingSkillCenter::skillTime)
        .field("isUsingSkill", &LoopingSkillCenter::isUsingSkill)
        .field("skillAttackLength", &LoopingSkillCenter::skillAttackLength)
        .op("SumonCircle", &LoopingSkillCenter::SumonCircle)
        .op("HideCircle", &LoopingSkillCenter::HideCircle)
        .op("ShowHitEffect", &LoopingSkillCenter::ShowHitEffect)
        .op("HideHitEffect", &LoopingSkillCenter::HideHitEffect)
        .op("ChangeToLoop", &LoopingSkillCenter::ChangeToLoop)
        .op("ChangeToEnd", &LoopingSkillCenter::ChangeToEnd)
        .op("MakeSkillSound", &LoopingSkillCenter::MakeSkillSound)
        .op("MakeBatQuaiHitSound", &LoopingSkillCenter::MakeBatQuaiHitSound)
        .op("HideEffectWhenDie", &LoopingSkillCenter::HideEffectWhenDie)
        .routine("ChangeToLoop", &LoopingSkillCenter::loopAfterDelay)
        .routine("ChangeToEnd", &LoopingSkillCenter::endAfterSkillTime);
}

// The verdict is taken once, so values changed after Start are not checked again.
void LoopingSkillCenter::Start() { refused_ = !setUpIsSound(); }

bool LoopingSkillCenter::setUpIsSound() {
    bool sound = true;
    // Each fault is reported and the checks go on, so one run names every bad field and missing
    // state.
    auto fault = [&](std::string file, const std::string& field, const std::string& message) {
        engine().reportDataError({std::move(file), gameObject().path(), field, message});
        sound = false;
    };
    const std::string file = templateFileOf(gameObject()), name = std::string(kind()) + ".";
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(skillTime > 0 && skillTime <= 60))
        fault(file, name + "skillTime", "the loop's length must be more than 0 and at most 60 seconds");
    if (!(delayToLoop >= 0 && delayToLoop <= 10))
        fault(file, name + "delayToLoop", "the wait before the loop must be 0 to 10 seconds");
    if (!(skillAttackLength > 0 && skillAttackLength <= 50))
        fault(file, name + "skillAttackLength", "the probe's length must be more than 0 and at most 50");
    const engine::Animator* a = animator.get();
    const engine::AnimationController* c = a ? a->controllerData() : nullptr;
    // Without an animator or controller the state check is skipped and only the numbers decide.
    if (c)
        for (const std::string& state : {skillName, std::string("Loop"), std::string("End")})
            if (c->findState(state) < 0)
                fault("animations/" + c->name + ".json", "states." + state,
                      "the " + std::string(kind()) + " skill plays this state, which the controller lacks");
    return sound;
}

void LoopingSkillCenter::UseSkill() {
    if (!refused_) SkillCenter::UseSkill();
}

void LoopingSkillCenter::show(engine::Ref<engine::GameObject>& object, bool on) {
    // Acts only on a change, so repeated show calls do not activate an object that is already up.
    if (engine::GameObject* o = object.get(); o && o->activeSelf() != on) o->setActive(on);
}

// The defeat is seen here rather than in the "Dying" state, so every fighter's shared defeat
// animation stays as it is and the effects go even when the blow lands mid-state.
void LoopingSkillCenter::Update() {
    PlayerController* p = skillFighter();
    if (!p) return;
    if (p->isDie) {
        if (!effectsCleared_) HideEffectWhenDie();
        effectsCleared_ = true;
        return;
    }
    if (!isUsingSkill) return;
    // Steering comes before the strike, so a tap turns this same frame's probe. It is refused only
    // while paused, whereas striking needs the Playing state.
    if (steerByTap(*p) && engine().tracing())
        engine()
            .traceLine("lastingSkill")
            .text("what", "turn")
            .text("skill", kind())
            .text("to", p->currentDirection);
    if (lastingSkillMayStrike()) strikeAhead(*p);
}

// Every enemy on the probe, gathered first (a death may change the world), each struck once this
// frame. The probe meets enemies only, so no hit means nothing to strike.
void LoopingSkillCenter::strikeAhead(PlayerController& fighter) {
    DetectorCollision* detector = probe();
    if (!detector) return;
    engine::BoxCollider2D* box = fighter.boxCollider.get();
    // The probe starts from the middle of the body's box; the transform's position is the fallback
    // when there is no box.
    engine::Vec3 origin = box ? engine::Vec3(box->bounds().center) : fighter.transform().position();
    hits = detector->DetectedCollision(origin, {facingOf(fighter), 0, 0}, skillAttackLength,
                                       engine::layerBit(engine::Layer::Enemy));
    if (hits < 1) return;
    // Held as Refs rather than raw pointers because an earlier blow in the second loop may remove
    // a later enemy; its Ref is then read as null and skipped. The array has room for kMaxHits,
    // the detector's own limit.
    std::array<engine::Ref<AbstractEnemyScript>, DetectorCollision::kMaxHits> struck;
    int count = 0;
    for (int i = 0; i < hits; ++i) {
        engine::GameObject* o = detector->hitObject(i);
        if (!o || o->tag != "Enemy") continue;
        if (auto* enemy = o->GetComponent<AbstractEnemyScript>()) struck[size_t(count++)] = enemy;
    }
    for (int i = 0; i < count; ++i) {
        AbstractEnemyScript* enemy = struck[size_t(i)].get();
        if (!enemy) continue;
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeRandomHitSound();
        if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
            fx->GenRandomEffect(&enemy->gameObject());
        // The blow comes last because the effect needs the enemy's object, which the blow may take
        // away.
        blow(*enemy);
    }
}

void LoopingSkillCenter::ShowHitEffect() { show(hitEffect, true); }
void LoopingSkillCenter::HideHitEffect() { show(hitEffect, false); }

// The name picks the routine registered in describe, where the same word also names the operation;
// the two must stay in step.
void LoopingSkillCenter::ChangeToLoop() { startRoutine("ChangeToLoop"); }
void LoopingSkillCenter::ChangeToEnd() { startRoutine("ChangeToEnd"); }

engine::Routine LoopingSkillCenter::loopAfterDelay() {
    co_await engine::WaitSeconds{delayToLoop};
    // The fighter is looked up again after the wait, since it may have gone or been defeated
    // meanwhile.
    PlayerController* p = skillFighter();
    if (!p || p->isDie) co_return;
    play("Loop");
    loopStartedAt_ = engine().time.time;
    // No length is passed, so lastingSkillLeft gives -1 for this skill and loopProgress is what
    // reports its time.
    beginLastingSkill(*p, kind(), true);
    // The end is timed from here, not from the press: with a delay of 0.2 and a skillTime of 3,
    // "End" plays about 3.2 seconds after ChangeToLoop.
    ChangeToEnd();
}

engine::Routine LoopingSkillCenter::endAfterSkillTime() {
    co_await engine::WaitSeconds{skillTime};
    PlayerController* p = skillFighter();
    if (!p || p->isDie) co_return;
    // Cleared before "End" plays, so loopProgress already reads -1 during the closing state.
    loopStartedAt_ = -1;
    endLastingSkill(*p, kind());
    play("End");
}

void LoopingSkillCenter::MakeSkillSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
}

void LoopingSkillCenter::MakeBatQuaiHitSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
}

// Hides through the virtual HideCircle, so a subclass's own circle goes as well, and stops
// loopProgress, since a defeat can come before endAfterSkillTime resets it.
void LoopingSkillCenter::HideEffectWhenDie() {
    HideHitEffect();
    HideCircle();
    loopStartedAt_ = -1;
}

float LoopingSkillCenter::loopProgress() const {
    if (loopStartedAt_ < 0 || skillTime <= 0) return -1;
    double t = (engine().time.time - loopStartedAt_) / skillTime;
    // With a skillTime of 3, 1.5 seconds in gives 0.5. The upper clamp matters because the ending
    // routine resumes on a frame, which may fall a little after the full time.
    return t < 0 ? 0.0f : t > 1 ? 1.0f : float(t);
}

} // namespace game
