/*
 * Two ways of timing the same bobbing, both moving the object a small world-space step each frame,
 * scaled by game time. FloatingScriptC hands the timing to a routine that Update starts whenever
 * no switch is pending; FloatingScript adds up the elapsed time itself in Update.
 */
#include "presentation/floating_scripts.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

namespace {
constexpr const char* kSwitchRoutine = "SwitchFloatDirection";
// A second summed from 1/60 s frames falls a hair short of 1; the change still belongs to that frame.
constexpr float kTimeSlack = 1e-4f;

void moveUp(engine::Transform& t, float dy) { t.translate({0, dy, 0}, engine::Space::World); }
} // namespace

void FloatingScriptC::describe(engine::TypeBuilder<FloatingScriptC>& t) {
    t.base<engine::Component>()
        .field("floatUp", &FloatingScriptC::floatUp)
        .field("floatSpeed", &FloatingScriptC::floatSpeed)
        .field("timeFloat", &FloatingScriptC::timeFloat)
        .routine(kSwitchRoutine, &FloatingScriptC::SwitchFloatDirection);
}

void FloatingScriptC::Update() {
    // The mark allows one waiting routine at a time. SwitchFloatDirection clears it after turning,
    // so the next Update starts the next wait.
    if (!checkCallSwitchDirection) {
        startRoutine(kSwitchRoutine);
        checkCallSwitchDirection = true;
    }
    float dy = floatSpeed * engine().time.deltaTime;
    moveUp(transform(), floatUp ? dy : -dy);
}

void FloatingScriptC::OnDisable() {
    stopRoutine(kSwitchRoutine);
    checkCallSwitchDirection = false;
}

engine::Routine FloatingScriptC::SwitchFloatDirection() {
    co_await engine::WaitSeconds{timeFloat};
    engine().log("Switch");
    floatUp = !floatUp;
    checkCallSwitchDirection = false;
}

void FloatingScript::describe(engine::TypeBuilder<FloatingScript>& t) { t.base<engine::Component>(); }

void FloatingScript::Update() {
    float dt = engine().time.deltaTime;
    moveUp(transform(), floatup ? kSpeed * dt : -kSpeed * dt);
    sinceChange_ += dt;
    if (sinceChange_ >= kPeriod - kTimeSlack) {
        floatup = !floatup;
        // Taking off the period instead of zeroing keeps the overshoot: 1.01 s leaves 0.01 s for
        // the next leg, so late frames do not add up.
        sinceChange_ -= kPeriod;
    }
}

} // namespace game
