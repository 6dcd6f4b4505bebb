/*
 * Runs a centre skill in three stages, rise, timed loop and descent, and undoes each of them if
 * the skill is interrupted. The ops start and end the stages, and FinishSkill times the loop.
 * flying_, isLooping and textHidden_ record what is still to be undone; Update watches them and
 * calls cutShort once the fighter is defeated or its animator leaves the skill's states.
 */
#include "skills/hadro_skill_center.h"

#include "core/game_controller.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/orvel_script.h"

namespace game {

namespace {
constexpr const char* kLoop = "Skill3_Loop";
constexpr const char* kEnd = "Skill3End";
constexpr const char* kSkill = "HadroSkillCenter";
} // namespace

void HadroSkillCenter::describe(engine::TypeBuilder<HadroSkillCenter>& t) {
    t.base<SkillCenter>()
        .field("deltaYFly", &HadroSkillCenter::deltaYFly)
        .field("skillTime", &HadroSkillCenter::skillTime)
        .field("txtScore", &HadroSkillCenter::txtScore)
        .field("orvel", &HadroSkillCenter::orvel)
        .op("HideText", &HadroSkillCenter::HideText)
        .op("SetIsLooping", &HadroSkillCenter::SetIsLooping)
        .op("ChangeToLoop", &HadroSkillCenter::ChangeToLoop)
        .op("Fly", &HadroSkillCenter::Fly)
        .op("FlyBack", &HadroSkillCenter::FlyBack)
        .routine("FinishSkill", &HadroSkillCenter::FinishSkill);
}

void HadroSkillCenter::Update() {
    PlayerController* p = skillFighter();
    if (!p) return;
    // The beam is turned only when a tap really turned the fighter, so both keep the same
    // direction.
    if (isLooping && !p->isDie && steerByTap(*p))
        if (OrvelScript* beam = orvel.get()) beam->ChangeDirection(p->currentDirection);
    // cutShort clears all three flags, so it runs once for each interruption and not on every
    // frame after it.
    if ((flying_ || isLooping || textHidden_) && (p->isDie || !inOwnStates())) cutShort();
}

// Without an animator this is false, which counts as an interruption.
bool HadroSkillCenter::inOwnStates() {
    engine::Animator* a = animator.get();
    return a && (a->IsInState(skillName) || a->IsInState(kLoop) || a->IsInState(kEnd));
}

engine::GameObject* HadroSkillCenter::scoreText() {
    if (engine::GameObject* o = txtScore.get()) return o;
    ScorePanel* panel = ScorePanel::instance.get();
    engine::Text* text = panel ? panel->scoreTxt.get() : nullptr;
    return text ? &text->gameObject() : nullptr;
}

void HadroSkillCenter::HideText() {
    if (engine::GameObject* o = scoreText()) o->setActive(false);
    // Set even when no text was found, so that Update still sees a skill to clean up.
    textHidden_ = true;
}

void HadroSkillCenter::showText() {
    if (engine::GameObject* o = scoreText()) o->setActive(true);
    textHidden_ = false;
}

void HadroSkillCenter::ChangeToLoop() {
    PlayerController* p = skillFighter();
    if (!p || p->isDie) return;
    play(kLoop);
    beginLastingSkill(*p, kSkill, true, skillTime);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeOrvelSound();
    // A wait left from an earlier loop would otherwise end the new one early.
    stopRoutine("FinishSkill");
    startRoutine(FinishSkill(), "FinishSkill");
}

engine::Routine HadroSkillCenter::FinishSkill() {
    co_await engine::WaitSeconds{skillTime};
    // The beam is put away even if the fighter has fallen meanwhile; only the end state needs a
    // living one.
    endLoop();
    PlayerController* p = skillFighter();
    if (p && !p->isDie) play(kEnd);
}

void HadroSkillCenter::endLoop() {
    isLooping = false;
    if (OrvelScript* beam = orvel.get()) beam->Hide();
    if (PlayerController* p = skillFighter()) endLastingSkill(*p, kSkill);
}

void HadroSkillCenter::Fly() {
    PlayerController* p = skillFighter();
    if (!p || p->isDie) return;
    engine::Transform& t = p->movingObject().transform;
    if (!flying_) flightStartY_ = t.position().y; // a second Fly rises no higher
    flying_ = true;
    engine::Vec3 at = t.position();
    // Set from the stored start and not added to the current height: from 1.0 with deltaYFly 0.7
    // the fighter goes to 1.7, and a repeated Fly leaves it there.
    t.setPosition({at.x, flightStartY_ + deltaYFly, at.z});
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeOrvelChargeSound();
}

void HadroSkillCenter::FlyBack() {
    land();
    showText();
}

// Does nothing unless flying, so FlyBack and cutShort may both call it. Only y is restored; x
// stays wherever the fighter is now.
void HadroSkillCenter::land() {
    if (!flying_) return;
    flying_ = false;
    PlayerController* p = skillFighter();
    if (!p) return;
    engine::Transform& t = p->movingObject().transform;
    engine::Vec3 at = t.position();
    t.setPosition({at.x, flightStartY_, at.z});
    // A defeated fighter keeps the body its defeat gave it (thrown from the ground, as any other).
    if (engine::Rigidbody2D* body = p->rig2D.get(); body && !p->isDie)
        body->setKind(engine::BodyKind::Kinematic);
}

// The routine is stopped first, or its wait would run out later and play the end state over
// whatever has replaced the skill.
void HadroSkillCenter::cutShort() {
    stopRoutine("FinishSkill");
    endLoop();
    land();
    showText();
}

} // namespace game
