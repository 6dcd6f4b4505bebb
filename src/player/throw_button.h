// The two throw buttons of the HUD and the control that ties them: a throw from either side
// restarts the cool-down of both, from the first button's length, as a skill pair does. A throw
// needs a weapon in stock, a ready button and a fighter that is free; a defeated fighter's presses
// are ignored without a sound. The weapon is spent at the throw's release frame, not here.
#pragma once

#include <string>
#include <vector>

#include "skills/abstract_button_skill.h"

namespace engine {
class Image;
}

namespace game {

class ThrowButton : public AbstractButtonSkill {
    GAME_COMPONENT(ThrowButton)
public:
    engine::Ref<engine::Image> foreGround; // fill: the cool-down left, 1 full, 0 ready
    bool canUseSkill = false;

    void Start() override; // the match begins with both throw buttons cooling down
    void Update() override;

    void ThrowLeft();
    void ThrowRight();
    void BuffMana() override;
    // Full and blocked for coolTime seconds (from ThrowButtonsControl::Throw).
    void Restart(float coolTime);

private:
    void throwTowards(const std::string& side);
    void showFill(float fill);
    float countFrom_ = 0; // the length the running count-down began with
};

class ThrowButtonsControl : public AbstractButtonSkill {
    GAME_COMPONENT(ThrowButtonsControl)
public:
    static inline engine::Ref<ThrowButtonsControl> instance;
    std::vector<engine::Ref<ThrowButton>> throwButtons; // entry 0 and entry 1

    void Awake() override;
    void Throw();
};

} // namespace game
