#include "player/throw_button.h"

#include "core/data_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/button_refusal.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

void ThrowButton::describe(engine::TypeBuilder<ThrowButton>& t) {
    t.base<AbstractButtonSkill>()
        .field("foreGround", &ThrowButton::foreGround)
        .field("canUseSkill", &ThrowButton::canUseSkill)
        .op("ThrowLeft", &ThrowButton::ThrowLeft)
        .op("ThrowRight", &ThrowButton::ThrowRight);
}

void ThrowButtonsControl::describe(engine::TypeBuilder<ThrowButtonsControl>& t) {
    t.base<AbstractButtonSkill>()
        .field("throwButtons", &ThrowButtonsControl::throwButtons)
        .op("Throw", &ThrowButtonsControl::Throw);
}

namespace {
void refusalSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->switchSound);
}
} // namespace

void ThrowButton::Start() { Restart(coolTimeMax); }

void ThrowButton::Restart(float time) {
    coolTime = time;
    countFrom_ = time;
    canUseSkill = false;
    showFill(1);
    // A length of 0 or less has nothing to count: ready at once.
    if (coolTime <= 0) BuffMana();
}

void ThrowButton::Update() {
    if (coolTime <= 0) return;
    coolTime -= engine().time.deltaTime;
    // Against the length this count-down began with, so the sweep always runs from full to empty,
    // also when the pair restarted this button with the other one's length.
    showFill(countFrom_ > 0 ? coolTime / countFrom_ : 0);
    if (coolTime <= 0) {
        canUseSkill = true;
        showFill(0);
        engine().traceLine("ready").text("button", gameObject().name);
    }
}

void ThrowButton::showFill(float fill) {
    if (engine::Image* img = foreGround.get()) img->fillAmount = fill < 0 ? 0 : fill;
}

void ThrowButton::BuffMana() {
    showFill(0);
    canUseSkill = true;
    coolTime = -1;
}

void ThrowButton::ThrowLeft() { throwTowards("left"); }
void ThrowButton::ThrowRight() { throwTowards("right"); }

void ThrowButton::throwTowards(const std::string& side) {
    PlayerController* p = PlayerController::Instance.get();
    if (!p || p->isDie) return; // after defeat: silently ignored
    if (DataScript::item <= 0) {
        refusalSound();
        refusePress(*this, "noStock");
        return;
    }
    if (!canUseSkill || p->isUsingSkill) {
        refusalSound();
        refusePress(*this, canUseSkill ? "busy" : "coolingDown");
        return;
    }
    p->ChangeDirection(side);
    p->Throw();
    if (ThrowButtonsControl* control = ThrowButtonsControl::instance.get())
        control->Throw();
    else
        Restart(coolTimeMax); // a HUD without the control still cools the button it pressed
}

void ThrowButtonsControl::Awake() { instance = this; }

void ThrowButtonsControl::Throw() {
    if (throwButtons.empty()) return;
    ThrowButton* first = throwButtons[0].get();
    if (!first) return;
    const float length = first->coolTimeMax;
    for (engine::Ref<ThrowButton>& ref : throwButtons)
        if (ThrowButton* b = ref.get()) b->Restart(length);
}

} // namespace game
