// The three pair controls: the left and right button of a skill share one cool-down, so an
// accepted press on either side holds both, and the end of the skill resumes both.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"
#include "skills/abstract_button_skill.h"
#include "skills/skill_button.h"

namespace game {

// Element 0 restarts from its own coolTimeMax, element 1 from element 0's: the pair is one clock.
template <class Button> void restartPair(std::vector<engine::Ref<Button>>& pair) {
    if (pair.empty() || !pair[0]) return;
    float length = pair[0]->coolTimeMax;
    for (auto& b : pair)
        if (b) b->hold(length);
}
template <class Button> void refreshPair(std::vector<engine::Ref<Button>>& pair) {
    for (auto& b : pair)
        if (b) b->Refresh();
}

class Skill1ButtonsControl : public engine::Component {
    GAME_COMPONENT(Skill1ButtonsControl)
public:
    static inline engine::Ref<Skill1ButtonsControl> instance;
    std::vector<engine::Ref<Skill1Button>> skillButtons;
    void Awake() override { instance = this; }
    void UseSkill() { restartPair(skillButtons); }
    void Refresh() { refreshPair(skillButtons); }
};

class Skill2ButtonsControl : public engine::Component {
    GAME_COMPONENT(Skill2ButtonsControl)
public:
    static inline engine::Ref<Skill2ButtonsControl> instance;
    std::vector<engine::Ref<Skill2Button>> skillButtons;
    void Awake() override { instance = this; }
    void UseSkill() { restartPair(skillButtons); }
    void Refresh() { refreshPair(skillButtons); }
};

// Declared a cool-down button, though it counts nothing itself: its pair Refresh does not replace
// the virtual one, so Refresh and BuffMana reached through the base do nothing.
class Skill3ButtonsControl : public AbstractButtonSkill {
    GAME_COMPONENT(Skill3ButtonsControl)
public:
    static inline engine::Ref<Skill3ButtonsControl> instance;
    std::vector<engine::Ref<Skill3Button>> skillButtons;
    void Awake() override { instance = this; }
    void UseSkill() { restartPair(skillButtons); }
    void RefreshPair() { refreshPair(skillButtons); }
};

} // namespace game
