#include "skills/skill_button.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/skill_buttons_control.h"
#include "skills/skill_slots.h"

namespace game {

void SkillButton::describe(engine::TypeBuilder<SkillButton>& t) {
    t.base<AbstractButtonSkill>()
        .field("foreGround", &SkillButton::foreGround)
        .field("canUseSkill", &SkillButton::canUseSkill)
        .field("isRunningCoolDown", &SkillButton::isRunningCoolDown);
}

// A match begins with every skill on cool-down; a length of 0 or less has nothing to count and is
// ready at once.
void SkillButton::Start() { setCoolTimeMax(coolTimeMax); }

void SkillButton::setCoolTimeMax(float seconds) {
    coolTimeMax = seconds;
    coolTime = coolTimeMax;
    canUseSkill = false;
    showFill(1);
    if (coolTimeMax <= 0) becomeReady();
}

// Game time, so a pause (time scale 0) holds the count and slow motion slows it.
void SkillButton::Update() {
    if (!isRunningCoolDown || canUseSkill) return;
    if (coolTime > 0) coolTime -= engine().time.deltaTime;
    showFill(coolTimeMax > 0 ? std::max(coolTime, 0.0f) / coolTimeMax : 0.0f);
    if (coolTime <= 0) becomeReady();
}

void SkillButton::Refresh() { isRunningCoolDown = true; }

void SkillButton::BuffMana() {
    coolTime = -1;
    showFill(0);
    if (!canUseSkill) becomeReady();
}

void SkillButton::hold(float coolTimeOf) {
    showFill(1);
    isRunningCoolDown = false;
    canUseSkill = false;
    coolTime = coolTimeOf;
}

void SkillButton::becomeReady() {
    canUseSkill = true;
    showFill(0);
    engine::Engine& e = engine();
    e.traceLine("ready").text("button", gameObject().name);
}

void SkillButton::showFill(float fraction) {
    if (engine::Image* img = foreGround.get()) img->fillAmount = fraction;
}

void SkillButton::refusePress(const char* why, Refusal sound) {
    if (SoundManager* s = SoundManager::Instance.get()) {
        if (sound == Refusal::Click)
            s->MakeClickSound();
        else
            s->MakeNormalSound(s->switchSound);
    }
    if (auto* widget = gameObject().GetComponent<engine::Button>()) widget->refuse();
    engine::Engine& e = engine();
    e.traceLine("refused").text("button", gameObject().name).text("why", why);
}

template <class Cast> void SkillButton::press(const char* side, Refusal sound, Cast&& cast) {
    PlayerController* p = PlayerController::Instance.get();
    engine::Engine& e = engine();
    // A defeated fighter's buttons are silent: nothing to refuse, the match is over.
    if (!p || p->isDie) {
        e.traceLine("refused").text("button", gameObject().name).text("why", "defeated");
        return;
    }
    // A vanished fighter comes back by itself: a press then is ignored without a sound.
    if (p->isVanished) {
        e.traceLine("refused").text("button", gameObject().name).text("why", "vanished");
        return;
    }
    if (!canUseSkill) return refusePress("coolingDown", sound);
    if (p->isUsingSkill || slotStillPlaying()) return refusePress("busy", sound);
    if (!cast()) {
        e.traceLine("refused").text("button", gameObject().name).text("why", "noSkill");
        return;
    }
    e.traceLine("skill")
        .text("button", gameObject().name)
        .text("fighter", p->gameObject().name)
        .text("side", side);
}

// ---- the five kinds ----

void Skill1Button::describe(engine::TypeBuilder<Skill1Button>& t) {
    t.base<SkillButton>()
        .op("UseSkillLeft", &Skill1Button::UseSkillLeft)
        .op("UseSKillRight", &Skill1Button::UseSKillRight);
}

namespace {
template <class Control> void restart(engine::Ref<Control>& control) {
    if (Control* c = control.get()) c->UseSkill();
}
} // namespace

// A pair casts the fighter's named-state slot; a fighter whose skill of that number is of the
// overridable family (its own TurnLeft, TurnRight and UseSkill) has none, and the pair casts that.
// `named` is the slot serving the pair (the skill-3 pair's is a Skill1 whose buttonPair is 3).
template <class Named, class Overridable> bool castPair(bool right, Named* named = Named::instance.get()) {
    PlayerController* p = PlayerController::Instance.get();
    auto ofFighter = [p](auto* slot) { return slot && p && &slot->gameObject() == &p->gameObject(); };
    if (Named* s = named; ofFighter(s)) {
        if (right)
            s->UseSkillRight();
        else
            s->UseSkillLeft();
        return true;
    }
    Overridable* s = Overridable::instance.get();
    if (!ofFighter(s)) return false;
    if (right)
        s->TurnRight();
    else
        s->TurnLeft();
    s->UseSkill();
    return true;
}

void Skill1Button::UseSkillLeft() {
    press("left", Refusal::Click, [] {
        if (!castPair<Skill1, AbstractSkill1>(false)) return false;
        restart(Skill1ButtonsControl::instance);
        return true;
    });
}

void Skill1Button::UseSKillRight() {
    press("right", Refusal::Click, [] {
        if (!castPair<Skill1, AbstractSkill1>(true)) return false;
        restart(Skill1ButtonsControl::instance);
        return true;
    });
}

void Skill1ButtonRight::describe(engine::TypeBuilder<Skill1ButtonRight>& t) {
    t.base<SkillButton>().op("UseSKill", &Skill1ButtonRight::UseSKill);
}

void Skill1ButtonRight::Awake() { instance = this; }

// It restarts the skill-1 pair, not itself: after its first count it stays ready, as designed.
void Skill1ButtonRight::UseSKill() {
    press("right", Refusal::Click, [] {
        AbstractSkill1* s = AbstractSkill1::instance.get();
        if (!s) return false;
        s->TurnRight();
        s->UseSkill();
        restart(Skill1ButtonsControl::instance);
        return true;
    });
}

void Skill2Button::describe(engine::TypeBuilder<Skill2Button>& t) {
    t.base<SkillButton>()
        .op("UseSkillLeft", &Skill2Button::UseSkillLeft)
        .op("UseSKillRight", &Skill2Button::UseSKillRight);
}

void Skill2Button::UseSkillLeft() {
    press("left", Refusal::Switch, [] {
        if (!castPair<Skill2, AbstractSkill2>(false)) return false;
        restart(Skill2ButtonsControl::instance);
        return true;
    });
}

void Skill2Button::UseSKillRight() {
    press("right", Refusal::Switch, [] {
        if (!castPair<Skill2, AbstractSkill2>(true)) return false;
        restart(Skill2ButtonsControl::instance);
        return true;
    });
}

void Skill3Button::describe(engine::TypeBuilder<Skill3Button>& t) {
    t.base<SkillButton>()
        .op("UseSkillLeft", &Skill3Button::UseSkillLeft)
        .op("UseSKillRight", &Skill3Button::UseSKillRight);
}

namespace {
// The skill-3 pair casts the fighter's named-state slot serving it when it has one, else its
// overridable skill 3 as ever.
bool castThirdPair(bool right) { return castPair<Skill1, AbstractSkill3>(right, Skill1::thirdPair.get()); }
} // namespace

void Skill3Button::UseSkillLeft() {
    press("left", Refusal::Switch, [] {
        if (!castThirdPair(false)) return false;
        restart(Skill3ButtonsControl::instance);
        return true;
    });
}

void Skill3Button::UseSKillRight() {
    press("right", Refusal::Switch, [] {
        if (!castThirdPair(true)) return false;
        restart(Skill3ButtonsControl::instance);
        return true;
    });
}

void SkillCenterButton::describe(engine::TypeBuilder<SkillCenterButton>& t) {
    t.base<SkillButton>()
        .op("UseSkill", &SkillCenterButton::UseSkill)
        .op("DisableButtonWhenUseSkill", &SkillCenterButton::DisableButtonWhenUseSkill);
}

void SkillCenterButton::Awake() { instance = this; }

namespace {
// The slot only if it is the current fighter's: another fighter's could be left over in it.
template <class Slot> Slot* fighterSlot(engine::Ref<Slot>& slot) {
    Slot* s = slot.get();
    PlayerController* p = PlayerController::Instance.get();
    return s && p && &s->gameObject() == &p->gameObject() ? s : nullptr;
}
} // namespace

// A named-state centre skill holds this button itself, and only when it really starts. One of the
// overridable family leaves the button alone, so the press holds it here, as the scene's binding
// does: its end-of-skill routine resumes it, and the cool-down counts from the skill's end.
void SkillCenterButton::UseSkill() {
    press("none", Refusal::Switch, [this] {
        if (SkillCenter* s = fighterSlot(SkillCenter::instance)) {
            s->UseSkill();
            return true;
        }
        AbstractSkillCenter* s = fighterSlot(AbstractSkillCenter::instance);
        if (!s) return false;
        DisableButtonWhenUseSkill();
        s->UseSkill();
        return true;
    });
}

void SkillCenterButton::DisableButtonWhenUseSkill() { hold(coolTimeMax); }

bool SkillCenterButton::slotStillPlaying() const {
    SkillCenter* s = fighterSlot(SkillCenter::instance);
    return s && s->stillPlaying();
}

// ---- the pair controls ----

void Skill1ButtonsControl::describe(engine::TypeBuilder<Skill1ButtonsControl>& t) {
    t.base<engine::Component>()
        .field("skillButtons", &Skill1ButtonsControl::skillButtons)
        .op("UseSkill", &Skill1ButtonsControl::UseSkill)
        .op("Refresh", &Skill1ButtonsControl::Refresh);
}

void Skill2ButtonsControl::describe(engine::TypeBuilder<Skill2ButtonsControl>& t) {
    t.base<engine::Component>()
        .field("skillButtons", &Skill2ButtonsControl::skillButtons)
        .op("UseSkill", &Skill2ButtonsControl::UseSkill)
        .op("Refresh", &Skill2ButtonsControl::Refresh);
}

void Skill3ButtonsControl::describe(engine::TypeBuilder<Skill3ButtonsControl>& t) {
    t.base<AbstractButtonSkill>()
        .field("skillButtons", &Skill3ButtonsControl::skillButtons)
        .op("UseSkill", &Skill3ButtonsControl::UseSkill);
}

} // namespace game
