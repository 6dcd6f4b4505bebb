// The base of every button with a cool-down: the skill buttons and the two throw buttons. It keeps
// the time left and the length of one cool-down; each kind of button counts, resumes and readies
// itself in its own way.
#pragma once

#include "platform/component.h"

namespace game {

class AbstractButtonSkill : public engine::Component {
    GAME_COMPONENT(AbstractButtonSkill)
public:
    float coolTime = 0;       // seconds left; 0 or less is elapsed
    float coolTimeMax = 2.0f; // seconds of one cool-down

    // Resume a held count-down (the end of a skill) and end the cool-down at once (a mana item);
    // both do nothing here.
    virtual void Refresh() {}
    virtual void BuffMana() {}
};

} // namespace game
