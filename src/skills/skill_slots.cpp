/*
 * Carries a skill slot through cast, end and return to idle, for two families built on SkillSlot.
 * A cast calls the fighter's UseSkill and plays a state; an AutoReturnIdleAfter operation then
 * ends the skill, clearing isUsingSkill, refreshing buttons and arranging the delayed return. That
 * delay runs either in the fighter (AutoReturn) or in the slot's own routine (returnToIdleAfter).
 * Slots reach one another through static references set in Awake, so Awake has to come before any
 * cast.
 */
#include "skills/skill_slots.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"
#include "skills/skill_buttons_control.h"
#include "skills/skill_object_kinds.h"

namespace game {

PlayerController* skillFighter() { return PlayerController::Instance.get(); }

namespace {
// A defeated fighter casts nothing, whoever asks (a button, a scene binding, an event).
PlayerController* livingFighter() {
    PlayerController* p = skillFighter();
    return p && !p->isDie ? p : nullptr;
}
void stopRoutinesOf(engine::Component* c) {
    // Null is passed over, so a fighter that lacks one of the slots needs no special case in the
    // callers.
    if (c) c->stopAllRoutines();
}
} // namespace

std::string withSuper(const std::string& state) {
    PlayerController* p = skillFighter();
    // In the super state "Idle" becomes "IdleSuper"; with no fighter the name comes back
    // unchanged.
    return p && p->isInSuperState ? state + "Super" : state;
}

// ---- the shared slot ----

void SkillSlot::describe(engine::TypeBuilder<SkillSlot>& t) {
    t.base<engine::Component>().field("delayToReturnIdle", &SkillSlot::delayToReturnIdle);
}

void SkillSlot::Awake() { animator = gameObject().GetComponent<engine::Animator>(); }

void SkillSlot::play(const std::string& state) {
    // Without an animator the state is not played, but the caller's other steps still run.
    if (engine::Animator* a = animator.get()) a->Play(state);
}

void SkillSlot::freeFighter(bool canGetHitAgain) {
    PlayerController* p = skillFighter();
    if (!p) return;
    p->isUsingSkill = false;
    // canGetHit is only raised here, never lowered: passing false leaves it as it was.
    if (canGetHitAgain) p->canGetHit = true;
    p->AutoReturn(delayToReturnIdle);
}

void SkillSlot::turnFighter(const char* side) {
    if (PlayerController* p = livingFighter()) p->ChangeDirection(side);
}

engine::Routine SkillSlot::returnToIdleAfter(float seconds) {
    // The fighter is looked up after the wait, not before it, because it may have gone or changed
    // state in those seconds.
    co_await engine::WaitSeconds{seconds};
    PlayerController* p = skillFighter();
    // The fighter is free from the skill's end on: a dash or another skill begun in the wait owns
    // the animation now, and an Idle over it would cut the strike before its blow and leave the
    // fighter attacking for good (no blow, no return, no more dashes).
    if (!p || p->isDie || p->isAttacking || p->isUsingSkill) co_return;
    play("Idle");
}

// ---- the overridable family ----

void AbstractSkill1::describe(engine::TypeBuilder<AbstractSkill1>& t) {
    t.base<SkillSlot>()
        .op("TurnLeft", &AbstractSkill1::TurnLeft)
        .op("TurnRight", &AbstractSkill1::TurnRight)
        .op("UseSkill", &AbstractSkill1::UseSkill)
        .op("AutoReturnIdleAfterSkill1", &AbstractSkill1::AutoReturnIdleAfterSkill1)
        .op("RefreshSkill1Btn", &AbstractSkill1::RefreshSkill1Btn)
        .op("StopOtherSkillThread", &AbstractSkill1::StopOtherSkillThread);
}

void AbstractSkill1::Awake() {
    SkillSlot::Awake();
    // The slot that wakes last is the one the other slots and the buttons reach through instance.
    instance = this;
}

void AbstractSkill1::UseSkill() {
    PlayerController* p = livingFighter();
    if (!p) return;
    StopOtherSkillThread();
    // The default cast plays the state that bears the game object's name; skills with a name of
    // their own override UseSkill.
    play(gameObject().name);
    p->UseSkill();
}

void AbstractSkill1::AutoReturnIdleAfterSkill1() {
    PlayerController* p = skillFighter();
    if (!p) return;
    // This arms the fighter's delayed return, while the idle below is played at once for a living
    // fighter.
    freeFighter(false);
    // In the super state its own idle, so the glow does not blink off for the return delay.
    if (!p->isDie) play(withSuper("Idle"));
    RefreshSkill1Btn();
}

void AbstractSkill1::RefreshSkill1Btn() {
    if (Skill1ButtonsControl* c = Skill1ButtonsControl::instance.get()) c->Refresh();
}

void AbstractSkill1::StopOtherSkillThread() {
    // These two slots wait for their return to idle in routines of their own. With a delay of 0.5
    // s and this skill cast 0.3 s into it, the remaining 0.2 s would otherwise run on into the new
    // skill.
    stopRoutinesOf(AbstractSkill2::instance.get());
    stopRoutinesOf(AbstractSkillCenter::instance.get());
}

void AbstractSkill2::describe(engine::TypeBuilder<AbstractSkill2>& t) {
    t.base<SkillSlot>()
        .op("TurnLeft", &AbstractSkill2::TurnLeft)
        .op("TurnRight", &AbstractSkill2::TurnRight)
        .op("UseSkill", &AbstractSkill2::UseSkill)
        .op("AutoReturnIdleAfterSkill2", &AbstractSkill2::AutoReturnIdleAfterSkill2)
        .op("RefreshSkill2Btn", &AbstractSkill2::RefreshSkill2Btn)
        .op("StopOtherSkillThread", &AbstractSkill2::StopOtherSkillThread);
}

void AbstractSkill2::Awake() {
    SkillSlot::Awake();
    instance = this;
}

void AbstractSkill2::AutoReturnIdleAfterSkill2() {
    // Refreshed before the fighter is tested, so the buttons are brought up to date even when
    // there is none.
    RefreshSkill2Btn();
    PlayerController* p = skillFighter();
    if (!p) return;
    p->isUsingSkill = false;
    // The fighter's own pending return is stopped first, which leaves the routine started below to
    // play "Idle".
    p->StopAutoReturnThread();
    // As a routine of this slot, the wait can be ended by another slot's StopOtherSkillThread.
    startRoutine(returnToIdleAfter(delayToReturnIdle), "AutoReturnIdleAfterSkill2");
}

void AbstractSkill2::RefreshSkill2Btn() {
    if (Skill2ButtonsControl* c = Skill2ButtonsControl::instance.get()) c->Refresh();
}

void AbstractSkill2::StopOtherSkillThread() {
    stopRoutinesOf(AbstractSkill1::instance.get());
    stopRoutinesOf(AbstractSkillCenter::instance.get());
}

void AbstractSkill3::describe(engine::TypeBuilder<AbstractSkill3>& t) {
    t.base<SkillSlot>()
        .op("TurnLeft", &AbstractSkill3::TurnLeft)
        .op("TurnRight", &AbstractSkill3::TurnRight)
        .op("UseSkill", &AbstractSkill3::UseSkill)
        .op("AutoReturnIdleAfterSkill3", &AbstractSkill3::AutoReturnIdleAfterSkill3)
        .op("RefreshSkill3Btn", &AbstractSkill3::RefreshSkill3Btn)
        .op("StopOtherSkillThread", &AbstractSkill3::StopOtherSkillThread);
}

void AbstractSkill3::Awake() {
    SkillSlot::Awake();
    instance = this;
}

void AbstractSkill3::AutoReturnIdleAfterSkill3() {
    // Here the delay runs in the fighter, through AutoReturn, and not in a routine of this slot.
    freeFighter(false);
    RefreshSkill3Btn();
}

void AbstractSkill3::RefreshSkill3Btn() {
    if (Skill3ButtonsControl* c = Skill3ButtonsControl::instance.get()) c->RefreshPair();
}

void AbstractSkillCenter::describe(engine::TypeBuilder<AbstractSkillCenter>& t) {
    t.base<SkillSlot>()
        .op("UseSkill", &AbstractSkillCenter::UseSkill)
        .op("AutoReturnIdleAfterSkillCenter", &AbstractSkillCenter::AutoReturnIdleAfterSkillCenter)
        .op("StopOtherSkillThread", &AbstractSkillCenter::StopOtherSkillThread);
}

void AbstractSkillCenter::Awake() {
    SkillSlot::Awake();
    instance = this;
}

void AbstractSkillCenter::AutoReturnIdleAfterSkillCenter() {
    if (SkillCenterButton* b = SkillCenterButton::instance.get()) b->Refresh();
    PlayerController* p = skillFighter();
    if (!p) return;
    // canGetHit is left alone here, whereas the end of SkillCenter raises it.
    p->isUsingSkill = false;
    p->StopAutoReturnThread();
    startRoutine(returnToIdleAfter(delayToReturnIdle), "AutoReturnIdleAfterSkillCenter");
}

void AbstractSkillCenter::StopOtherSkillThread() {
    // The centre skill stops all three numbered slots, where skills 1 and 2 leave skill 3's
    // routines running.
    stopRoutinesOf(AbstractSkill1::instance.get());
    stopRoutinesOf(AbstractSkill2::instance.get());
    stopRoutinesOf(AbstractSkill3::instance.get());
}

// ---- the named-state family ----

void Skill1::describe(engine::TypeBuilder<Skill1>& t) {
    t.base<SkillSlot>()
        .field("skillName", &Skill1::skillName)
        .field("buttonPair", &Skill1::buttonPair)
        .op("TurnLeft", &Skill1::TurnLeft)
        .op("TurnRight", &Skill1::TurnRight)
        .op("UseSkillLeft", &Skill1::UseSkillLeft)
        .op("UseSkillRight", &Skill1::UseSkillRight)
        .op("AutoReturnIdleAfterSkill1", &Skill1::AutoReturnIdleAfterSkill1)
        .op("AutoReturnIdleAfterSkill3", &Skill1::AutoReturnIdleAfterSkill3)
        .op("RefreshSkill1Btn", &Skill1::RefreshSkill1Btn);
}

void Skill1::Awake() {
    SkillSlot::Awake();
    // A value such as 2 is reported and then becomes 1, so the later tests on buttonPair start
    // from 1 or 3.
    if (buttonPair != 1 && buttonPair != 3) {
        engine().reportDataError(
            {templateFileOf(gameObject()), gameObject().path(), type().name + ".buttonPair",
             "must be 1 or 3 (the skill-1 or the skill-3 pair); it serves the skill-1 pair"});
        buttonPair = 1;
    }
    // Two slots of this class can live side by side: one for pair 3 registers as thirdPair and so
    // does not displace the skill-1 slot in instance.
    if (buttonPair == 3)
        thirdPair = this;
    else
        instance = this;
}

void Skill1::TurnLeft() { turnFighter("left"); }
void Skill1::TurnRight() { turnFighter("right"); }

// Busy first, then turned: the fighter's own routines (a dash) stop before it faces the side.
void Skill1::UseSkillLeft() {
    PlayerController* p = livingFighter();
    if (!p) return;
    p->UseSkill();
    TurnLeft();
    cast();
}
void Skill1::UseSkillRight() {
    PlayerController* p = livingFighter();
    if (!p) return;
    p->UseSkill();
    TurnRight();
    cast();
}

// A skillName of "Skill1" plays "Skill1Super" in the super state, so the animator needs both
// states.
void Skill1::cast() { play(withSuper(skillName)); }

void Skill1::AutoReturnIdleAfterSkill1() { endSkill(1); }
void Skill1::AutoReturnIdleAfterSkill3() { endSkill(3); }

// The other pair's end is another slot's: the fighter is not this slot's to free then.
void Skill1::endSkill(int pair) {
    // With buttonPair 3, AutoReturnIdleAfterSkill1 arrives as pair 1 and ends here, while
    // AutoReturnIdleAfterSkill3 goes on to free the fighter.
    if (pair != buttonPair) return;
    freeFighter(false);
    if (pair == 3) {
        if (Skill3ButtonsControl* c = Skill3ButtonsControl::instance.get()) c->RefreshPair();
        return;
    }
    RefreshSkill1Btn();
}

void Skill1::RefreshSkill1Btn() {
    // A slot for pair 3 leaves the skill-1 buttons alone; endSkill refreshes its own pair.
    if (buttonPair != 1) return;
    if (Skill1ButtonsControl* c = Skill1ButtonsControl::instance.get()) c->Refresh();
}

void Skill2::describe(engine::TypeBuilder<Skill2>& t) {
    t.base<SkillSlot>()
        .field("skillName", &Skill2::skillName)
        .op("TurnLeft", &Skill2::TurnLeft)
        .op("TurnRight", &Skill2::TurnRight)
        .op("UseSkillLeft", &Skill2::UseSkillLeft)
        .op("UseSkillRight", &Skill2::UseSkillRight)
        .op("AutoReturnIdleAfterSkill2", &Skill2::AutoReturnIdleAfterSkill2)
        .op("RefreshSkill2Btn", &Skill2::RefreshSkill2Btn);
}

void Skill2::Awake() {
    SkillSlot::Awake();
    instance = this;
}

void Skill2::TurnLeft() { turnFighter("left"); }
void Skill2::TurnRight() { turnFighter("right"); }

void Skill2::UseSkillLeft() {
    PlayerController* p = livingFighter();
    if (!p) return;
    // Turned first and then made busy, the reverse of Skill1's order.
    TurnLeft();
    p->UseSkill();
    cast();
}
void Skill2::UseSkillRight() {
    PlayerController* p = livingFighter();
    if (!p) return;
    TurnRight();
    p->UseSkill();
    cast();
}

void Skill2::cast() { play(withSuper(skillName)); }

void Skill2::AutoReturnIdleAfterSkill2() {
    // The delayed return is the fighter's here, unlike in AbstractSkill2, which waits in a routine
    // of its own.
    freeFighter(false);
    RefreshSkill2Btn();
}

void Skill2::RefreshSkill2Btn() {
    if (Skill2ButtonsControl* c = Skill2ButtonsControl::instance.get()) c->Refresh();
}

void SkillCenter::describe(engine::TypeBuilder<SkillCenter>& t) {
    t.base<SkillSlot>()
        .field("skillName", &SkillCenter::skillName)
        .op("UseSkill", &SkillCenter::UseSkill)
        .op("AutoReturnIdleAfterSkillCenter", &SkillCenter::AutoReturnIdleAfterSkillCenter);
}

void SkillCenter::Awake() {
    SkillSlot::Awake();
    instance = this;
}

void SkillCenter::UseSkill() {
    PlayerController* p = livingFighter();
    if (!p) return;
    // Tested before anything is changed, so a refused cast leaves both the button and the fighter
    // untouched.
    if (stillPlaying()) return;
    // The counterpart is Refresh in AutoReturnIdleAfterSkillCenter, so the state played needs an
    // event that calls it.
    if (SkillCenterButton* b = SkillCenterButton::instance.get()) b->DisableButtonWhenUseSkill();
    p->UseSkill();
    // The bare skillName is played, the same name stillPlaying tests. Adding the super suffix to
    // only one of them would let the skill be cast over itself.
    play(skillName);
}

bool SkillCenter::stillPlaying() const {
    // With no animator nothing can be playing, so the answer is false and the cast is let through.
    const engine::Animator* a = animator.get();
    return a && a->IsInState(skillName);
}

void SkillCenter::AutoReturnIdleAfterSkillCenter() {
    if (SkillCenterButton* b = SkillCenterButton::instance.get()) b->Refresh();
    // Passing true makes the fighter open to hits again, at the skill's end and before the delayed
    // return to idle.
    freeFighter(true);
}

} // namespace game
