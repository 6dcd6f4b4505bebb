// The match scene's keys: R plays the match again from the start (as Replay does: the run's coins
// banked, a fresh score), and the back key (Escape, a phone's back button) pauses, resumes or, at
// game over, quits to the menu. While an advertisement covers the screen the engine keeps both.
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
