// The match scene's keys: R plays the match again from the start, and the back key (Escape, a
// phone's back button) pauses, resumes or, at game over, quits to the menu.
#pragma once

#include "platform/component.h"

namespace game {

class MyUtils : public engine::Component {
    GAME_COMPONENT(MyUtils)
public:
    void Update() override;

private:
    bool reportedNoController_ = false;
};

} // namespace game
