/*
 * Ties a countdown coroutine to its object's active state. Enabling resets the number and starts
 * the ticking; at 0 the coroutine merely deactivates the object, so a natural end and an early one
 * both reach onEnd through OnDisable. The subclasses decide what onEnd finishes, and CounterVexa
 * also when mayEnd lets the countdown go.
 */
#include "core/counter.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/fast_move_player_controler.h"
#include "player/player_controller.h"
#include "skills/dramor.h"
#include "skills/skill_button.h"
#include "skills/transform_skill_center.h"

namespace game {

void Countdown::describe(engine::TypeBuilder<Countdown>& t) {
    t.base<engine::Component>()
        .field("time", &Countdown::time)
        .field("duration", &Countdown::duration)
        .field("speed", &Countdown::speed);
}

void Countdown::OnEnable() {
    showNumber(true);
    currentTime = duration;
    show(duration);
    startRoutine(ticking(), "Tick");
}

// Deactivation has stopped the ticking already.
// At scene teardown the transformation goes with the scene: nothing to end.
void Countdown::OnDisable() {
    showNumber(false);
    if (!gameObject().isDestroying()) onEnd();
}

// With duration 10 and speed 1 the first tick shows 9 at once, so 0 comes after nine waits, about
// 9 seconds in.
engine::Routine Countdown::ticking() {
    for (;;) {
        currentTime -= 1;
        // While mayEnd refuses, each pass goes to -1 and back to 0, so the test below keeps
        // matching and asks again every `speed` seconds.
        if (currentTime <= 0) currentTime = 0;
        show(currentTime);
        if (currentTime == 0 && mayEnd()) {
            gameObject().setActive(false);
            co_return;
        }
        co_await engine::WaitSeconds{speed};
    }
}

void Countdown::show(int value) {
    if (engine::Text* t = time.get()) t->text = std::to_string(value);
}

void Countdown::showNumber(bool on) {
    engine::Text* t = time.get();
    // A number on the countdown's own object is left alone: switching it here would change the
    // activation that is calling this method.
    if (t && &t->gameObject() != &gameObject()) t->gameObject().setActive(on);
}

void Counter::describe(engine::TypeBuilder<Counter>& t) {
    t.base<Countdown>()
        .field("fastMovePlayerControler", &Counter::fastMovePlayerControler)
        .field("dramor", &Counter::dramor);
}

void Counter::onEnd() {
    FastMovePlayerControler* fighter = fastMovePlayerControler.get();
    if (!fighter) fighter = dynamic_cast<FastMovePlayerControler*>(PlayerController::Instance.get());
    if (fighter) fighter->FinishTransform();
    if (SkillCenterButton* b = SkillCenterButton::instance.get()) b->Refresh();
    Dramor* aura = dramor.get();
    if (!aura) aura = dynamic_cast<Dramor*>(SkillCenter::instance.get());
    if (aura) aura->HideCircle();
}

void CounterVexa::describe(engine::TypeBuilder<CounterVexa>& t) {
    t.base<Countdown>().field("transformSkillCenterScript", &CounterVexa::transformSkillCenterScript);
}

bool CounterVexa::mayEnd() {
    PlayerController* p = PlayerController::Instance.get();
    // A dead fighter counts as free, so a skill flag still set at death cannot hold the countdown
    // at 0.
    return !p || !p->isUsingSkill || p->isDie;
}

void CounterVexa::onEnd() {
    // One countdown on the HUD serves whichever fighter transforms: unset, it finishes the
    // current fighter's transformation.
    TransformSkillCenter* t = transformSkillCenterScript.get();
    if (!t) t = dynamic_cast<TransformSkillCenter*>(SkillCenter::instance.get());
    if (t) t->FinishTransform();
}

} // namespace game
