// The two transformation countdowns on the HUD. Each sits on its own object, inactive until its
// transformation starts: activating it shows its number at `duration` and ticks it down by one
// every `speed` seconds of game time (the first tick at once); deactivating it, early or at the
// end, hides the number and ends the transformation.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace game {

class TransformSkillCenter;
class FastMovePlayerControler;
class Dramor;

class Countdown : public engine::Component {
    GAME_COMPONENT(Countdown)
public:
    engine::Ref<engine::Text> time; // the number; its object is shown and hidden with the countdown
    int duration = 10;
    int currentTime = 0;
    float speed = 1;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void show(int value);
    void showNumber(bool on);
    // One tick has taken a second off; true when the countdown may end now.
    virtual bool mayEnd() { return true; }
    virtual void onEnd() {}

private:
    engine::Routine ticking();
};

// The fast state's countdown: its end finishes the fast state, resumes the centre button and lets
// the aura go. Unset, the fighter and its aura are the current fighter's.
class Counter : public Countdown {
    GAME_COMPONENT(Counter)
public:
    engine::Ref<FastMovePlayerControler> fastMovePlayerControler;
    engine::Ref<Dramor> dramor;

protected:
    void onEnd() override;
};

// The super state's countdown: it waits at 0 while the fighter is busy, and its end finishes the
// transformation. Gone at scene teardown, its transformation is left alone.
class CounterVexa : public Countdown {
    GAME_COMPONENT(CounterVexa)
public:
    engine::Ref<TransformSkillCenter> transformSkillCenterScript;

protected:
    bool mayEnd() override;
    void onEnd() override;
};

} // namespace game
