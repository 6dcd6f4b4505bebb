/*
 * Keeps a reward calendar in the settings store: a waiting flag, the current day of the cycle and
 * the date of the last collection. Awake compares that date with today's and raises the flag;
 * ButtonRewardClick pays, lowers it, moves the cycle on and records the date. The calendar and the
 * menu button both take their state from CanGetReward, so the stored flag is the one source of
 * truth. currentDayReward is a copy of the stored day, loaded in Awake and changed together with
 * it on collection.
 */
#include "menus/daily_reward_controller.h"

#include <string>

#include "core/data_script.h"
#include "core/profile_keys.h"
#include "menus/menu_sounds.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "platform/settings_store.h"

namespace game {

namespace {
constexpr int kDayCoins[] = {300, 500, 800, 1000, 1200, 1500, 2000};

// The first-run values of the calendar's keys, written only where absent.
constexpr const char* kCalendarKeys[] = {profile::kDailyReward, profile::kDay, profile::kMonth,
                                         profile::kYear, profile::kCurrentDayReward};

engine::CalendarDate today(engine::Engine& e) {
    engine::Clock* clock = e.services().clock;
    return clock ? clock->localDate() : engine::CalendarDate{};
}

// The year decides first, then the month, then the day, so 31 December 2023 is earlier than 1
// January 2024 although its month and day are larger. Equal dates are not earlier.
bool earlier(const engine::CalendarDate& a, const engine::CalendarDate& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}
} // namespace

void DailyRewardController::describe(engine::TypeBuilder<DailyRewardController>& t) {
    t.base<engine::Component>()
        .field("maxDayReward", &DailyRewardController::maxDayReward)
        .field("receiveCoinText", &DailyRewardController::receiveCoinText)
        .field("receivePanel", &DailyRewardController::receivePanel)
        .field("scrollRewardPanel", &DailyRewardController::scrollRewardPanel)
        .field("dayButtons", &DailyRewardController::dayButtons)
        .field("receivedMarks", &DailyRewardController::receivedMarks)
        .op("ButtonRewardClick", &DailyRewardController::ButtonRewardClick)
        .op("HideReceivePanel", &DailyRewardController::HideReceivePanel);
}

// Day 1 reads index 0 and day 7 index 6. The range check keeps the lookup inside the table even if
// maxDayReward is set above 7; such extra days pay 0.
int DailyRewardController::GetDailyRewardCoin(int day) {
    return day >= 1 && day <= 7 ? kDayCoins[day - 1] : 0;
}

void DailyRewardController::Awake() {
    instance = this;
    engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    // Each key in the list has to be one findProfileKey knows, since its result is dereferenced
    // directly.
    for (const char* key : kCalendarKeys)
        if (!store->has(key)) store->setInt(key, profile::findProfileKey(key)->firstRun);
    currentDayReward = store->getInt(profile::kCurrentDayReward);
    const engine::CalendarDate last{store->getInt(profile::kYear), store->getInt(profile::kMonth),
                                    store->getInt(profile::kDay)};
    // The flag is only ever raised here, never cleared: on the same date it keeps its stored
    // value, so a collected reward stays at 0 and an uncollected one stays waiting across
    // restarts.
    if (earlier(last, today(engine()))) store->setInt(profile::kDailyReward, 1);
    store->save();
    showCalendar();
}

bool DailyRewardController::CanGetReward() {
    engine::SettingsStore* store = engine().services().store;
    return store && store->getInt(profile::kDailyReward) != 0;
}

// Today's day is the only one that can be pressed, and only while its reward waits; the days
// before it in this cycle carry their received mark.
void DailyRewardController::showCalendar() {
    // With day 4 waiting, days 1 to 3 carry marks, day 4 is highlighted and can be pressed, and
    // days 5 to 7 are dim. Right after day 3 is collected the picture is the same, except that day
    // 4 cannot be pressed yet because the flag is 0.
    const bool waiting = CanGetReward();
    for (size_t i = 0; i < dayButtons.size(); ++i) {
        const int day = int(i) + 1;
        engine::Button* b = dayButtons[i].get();
        if (!b) continue;
        b->interactable = waiting && day == currentDayReward;
        if (engine::Image* face = b->gameObject().GetComponent<engine::Image>())
            face->color = day == currentDayReward ? engine::Color{1.0f, 0.72f, 0.2f, 1}
                                                  : engine::Color{0.24f, 0.28f, 0.42f, 1};
        // The list of marks may be shorter than the list of buttons, or hold empty entries.
        if (i < receivedMarks.size())
            if (engine::GameObject* mark = receivedMarks[i].get()) mark->setActive(day < currentDayReward);
    }
}

// The reward, the next day of the cycle and today's date go to storage in one save, so neither a
// second press nor a crash can pay the same day twice.
void DailyRewardController::ButtonRewardClick(int) {
    engine::SettingsStore* store = engine().services().store;
    DataScript* data = DataScript::Instance.get();
    // The pressed button's number is ignored: what is paid depends on the stored flag and
    // currentDayReward alone. A press with nothing waiting just clicks.
    if (!store || !data || !CanGetReward()) {
        menu::click();
        return;
    }
    menu::unlockSound();
    // The amount and paidDay are taken before currentDayReward moves on, so the text, the payment
    // and the note all speak of the day being collected.
    const int coins = GetDailyRewardCoin(currentDayReward);
    if (engine::Text* t = receiveCoinText.get()) t->text = "You've got " + std::to_string(coins) + " coins";
    const int paidDay = currentDayReward;
    // With 7 days, day 3 gives 3 % 7 + 1 = 4 and day 7 gives 7 % 7 + 1 = 1. The test for a
    // positive maxDayReward avoids a division by zero and restarts at day 1.
    currentDayReward = maxDayReward > 0 ? currentDayReward % maxDayReward + 1 : 1;
    const engine::CalendarDate now = today(engine());
    store->setInt(profile::kCurrentDayReward, currentDayReward);
    store->setInt(profile::kDailyReward, 0);
    store->setInt(profile::kDay, now.day);
    store->setInt(profile::kMonth, now.month);
    store->setInt(profile::kYear, now.year);
    data->AddRewardCoin(coins); // saves all of the above with the wallet
    menu::note(engine(), "reward", {{"what", "daily"}, {"day", paidDay}, {"coins", coins}});
    // Redrawn only after the flag and the day have changed, since showCalendar reads both.
    showCalendar();
    if (engine::GameObject* p = receivePanel.get()) p->setActive(true);
    if (engine::GameObject* p = scrollRewardPanel.get()) p->setActive(false);
}

void DailyRewardController::HideReceivePanel() {
    if (engine::GameObject* p = receivePanel.get()) p->setActive(false);
}

void DailyRewardButton::describe(engine::TypeBuilder<DailyRewardButton>& t) {
    t.base<engine::Component>()
        .field("scrollDailyRewardPanel", &DailyRewardButton::scrollDailyRewardPanel)
        .op("GetReward", &DailyRewardButton::GetReward);
}

void DailyRewardButton::Update() {
    DailyRewardController* daily = DailyRewardController::instance.get();
    engine::GameObject* calendar = scrollDailyRewardPanel.get();
    // Checked again on each update, so the button follows the flag and the calendar without either
    // having to notify it. A missing controller counts as not ready.
    const bool ready = daily && daily->CanGetReward() && !(calendar && calendar->activeSelf());
    if (engine::Button* b = gameObject().GetComponent<engine::Button>()) b->interactable = ready;
}

void DailyRewardButton::GetReward() {
    if (engine::GameObject* p = scrollDailyRewardPanel.get()) p->setActive(true);
    // Disables the button at once instead of leaving it pressable until the next Update.
    if (engine::Button* b = gameObject().GetComponent<engine::Button>()) b->interactable = false;
    menu::click();
}

void ReceiveRewardPanel::describe(engine::TypeBuilder<ReceiveRewardPanel>& t) {
    t.base<engine::Component>()
        .op("GetReward", &ReceiveRewardPanel::GetReward)
        .op("Hide", &ReceiveRewardPanel::Hide);
}

void ReceiveRewardPanel::Hide() {
    menu::click();
    gameObject().setActive(false);
}

} // namespace game
