// The daily reward: once per calendar day the player collects the next day of a seven-day cycle
// (300 to 2000 coins). Any later date counts as a new day, however many were missed; the cycle
// moves only when a reward is collected, and a clock moved back gives nothing until the stored
// date has been passed again. A reward pays once: the day's button refuses a second collection.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class DailyRewardController : public engine::Component {
    GAME_COMPONENT(DailyRewardController)
public:
    static inline engine::Ref<DailyRewardController> instance;

    int maxDayReward = 7;
    int currentDayReward = 1;
    engine::Ref<engine::Text> receiveCoinText;
    engine::Ref<engine::GameObject> receivePanel;
    engine::Ref<engine::GameObject> scrollRewardPanel;
    std::vector<engine::Ref<engine::Button>> dayButtons; // day 1 first
    // Per day (day 1 first), the mark shown on a day already received in this cycle. Optional.
    std::vector<engine::Ref<engine::GameObject>> receivedMarks;

    void Awake() override;

    bool CanGetReward();
    // 300, 500, 800, 1000, 1200, 1500, 2000 for days 1 to 7; 0 for any other day.
    static int GetDailyRewardCoin(int day);
    void ButtonRewardClick(int numDay);
    void HideReceivePanel();

private:
    void showCalendar();
};

// The menu's daily-reward button: it opens the calendar, and can be pressed only while a reward
// waits and the calendar is closed (closing it uncollected leaves the button ready again).
class DailyRewardButton : public engine::Component {
    GAME_COMPONENT(DailyRewardButton)
public:
    engine::Ref<engine::GameObject> scrollDailyRewardPanel;
    void Update() override;
    void GetReward();
};

class ReceiveRewardPanel : public engine::Component {
    GAME_COMPONENT(ReceiveRewardPanel)
public:
    void GetReward() { Hide(); }
    void Hide();
};

} // namespace game
