// The menu's buttons to the world outside: the leaderboard (sign in when not signed in, else report
// the score and show the board), the social page and the studio's other games. Every address is a
// constant of the build (services/links.h).
#pragma once

#include "platform/component.h"

namespace game {

class LeaderBoardButton : public engine::Component {
    GAME_COMPONENT(LeaderBoardButton)
public:
    static inline engine::Ref<LeaderBoardButton> instance;
    void Start() override { instance = this; }
    void Click();
    void OpenSocialPage();
};

class AdvertiseOtherGameScript : public engine::Component {
    GAME_COMPONENT(AdvertiseOtherGameScript)
public:
    void DownloadCalderGame();
    void DownloadFennickGame();
};

} // namespace game
