/*
 * Builds named starting states of the menu by writing a profile, loading the menu scene on it and
 * sending the ops a player's presses would trigger. Each set-up goes through openMenu, and those
 * that need a panel or a guide step follow with send. The steps are chained with &&, so the first
 * failure ends the set-up, returns false and leaves its reason in error. menuScenarios hands out
 * the table that ties the names to these functions.
 */
#include "menus/menu_scenarios.h"

#include <map>

#include "core/profile_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "platform/settings_store.h"

namespace game {

namespace {

constexpr int64_t kDayMillis = 24LL * 3600 * 1000;

// The menu on a profile holding `keys` (a returning player's: no first-run coins), one frame on.
bool openMenu(engine::Engine& e, std::string& error, std::map<std::string, int> keys) {
    // Writes the given keys and erases none, so a set-up that depends on an absent key, as
    // firstRun does, needs a store that doesn't hold it yet.
    engine::SettingsStore* store = e.services().store;
    if (!store) {
        error = "no profile store";
        return false;
    }
    if (keys.count(profile::kCoin)) keys[profile::kInitialised] = 1;
    // The profile has to be in the store before the scene loads, because menu components read it
    // as they wake: MenuControler::Awake looks up kHowToPlay there.
    for (const auto& [key, value] : keys) store->setInt(key, value);
    if (!e.loadSceneNow(0)) {
        error = "the menu scene did not load";
        return false;
    }
    // One frame lets the Update methods run, which is when the coin labels take the wallet's
    // number.
    e.frame(1.0 / 60.0);
    return true;
}

// Fails both when no object has this path and when sendMessage returns 0, with one message for the
// two cases.
bool send(engine::Engine& e, std::string& error, const char* path, const char* op, engine::Arg arg = {}) {
    engine::GameObject* o = e.find(path);
    if (!o || e.sendMessage(*o, op, arg) == 0) {
        error = std::string("the menu has no ") + path + " that takes " + op;
        return false;
    }
    return true;
}

bool firstRun(engine::Engine& e, std::string& error) { return openMenu(e, error, {}); }

bool guideUnlockPointer(engine::Engine& e, std::string& error) {
    if (!openMenu(e, error, {}) || !send(e, error, "Tutorial", "Next")) return false;
    for (int i = 0; i < 4; ++i)
        if (!send(e, error, "MenuControl", "Next")) return false;
    return true;
}

// Day 3 of the cycle waits: the last reward was collected yesterday.
bool dailyDay3(engine::Engine& e, std::string& error) {
    engine::Clock* clock = e.services().clock;
    // Steps back exactly 86,400,000 ms from the clock's UTC time, so the stored date follows the
    // clock and the set-up works on whatever day it runs. Without a clock, now counts as 0.
    const engine::CalendarDate yesterday =
        engine::dateFromUtcMillis((clock ? clock->utcNowMillis() : 0) - kDayMillis);
    return openMenu(e, error,
                    {{profile::kCoin, 800},
                     {profile::kFirstTime, 0},
                     {profile::kCurrentDayReward, 3},
                     {profile::kDailyReward, 0},
                     {profile::kYear, yesterday.year},
                     {profile::kMonth, yesterday.month},
                     {profile::kDay, yesterday.day}}) &&
           send(e, error, "Canvas/Main/Buttons/DailyReward", "GetReward");
}

// Ten throwing stars cost 150: the wallet holds 149.
bool oneCoinShort(engine::Engine& e, std::string& error) {
    // At ShopScript's default prices, 149 < 150 refuses the weapons and raises the alert, while a
    // health or mana item at 100 is still within the wallet.
    return openMenu(e, error, {{profile::kCoin, 149}, {profile::kFirstTime, 0}}) &&
           send(e, error, "MenuControl", "OpenShop");
}

bool fighterGrid(engine::Engine& e, std::string& error) {
    // The chosen fighter, 4, is among the ids set to 1 here. Best waves are written for 1 and 4
    // (14 and 31) but not for 7, so the grid has both kinds to show.
    return openMenu(e, error,
                    {{profile::kCoin, 4200},
                     {profile::kFirstTime, 0},
                     {"1", 1},
                     {"4", 1},
                     {"7", 1},
                     {profile::kIndexPlayer, 4},
                     {profile::bestWaveRecord(1).key, 14},
                     {profile::bestWaveRecord(4).key, 31}}) &&
           send(e, error, "MenuControl", "ShowSelectCharPanel");
}

bool mainPanel(engine::Engine& e, std::string& error) {
    return openMenu(e, error, {{profile::kCoin, 3000}, {profile::kFirstTime, 0}, {profile::kRate, 2}});
}

bool settings(engine::Engine& e, std::string& error) {
    return openMenu(e, error,
                    {{profile::kCoin, 2500}, {profile::kFirstTime, 0}, {profile::kRandomMode, 1}}) &&
           send(e, error, "MenuControl", "OpenSetting");
}

// The main menu as a player with a game pad meets it: one press down, and the mark is on Play.
bool padFocus(engine::Engine& e, std::string& error) {
    // Starts from mainPanel's profile and adds the pad. Press and release both come before the
    // frame, and the focus is checked after it, once the engine has had a frame to act on the
    // press.
    if (!mainPanel(e, error)) return false;
    e.input.pressPad(engine::PadButton::Down);
    e.input.releasePad(engine::PadButton::Down);
    e.frame(1.0 / 60.0);
    if (!e.padFocus.focused()) {
        error = "the pad's press showed no focus mark";
        return false;
    }
    return true;
}

} // namespace

const std::vector<MenuScenario>& menuScenarios() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<MenuScenario> all = {
        {"menu_main", "a returning player's main menu: the carousel and every button", mainPanel},
        {"first_run", "a fresh profile's menu: the first-run guide's welcome", firstRun},
        {"guide_unlock", "the first-run guide pointing at the unlock button, after four browses",
         guideUnlockPointer},
        {"daily_day3", "a returning player whose calendar offers day 3 (800 coins), opened", dailyDay3},
        {"one_coin_short", "the shop with 149 coins: ten throwing stars cost 150", oneCoinShort},
        {"fighter_grid",
         "the fighter grid with four fighters unlocked (two with a best wave) and fighter 4 chosen",
         fighterGrid},
        {"menu_settings", "the settings panel, random waves on", settings},
        {"pad_focus", "the main menu with the game pad's focus mark on Play", padFocus},
    };
    return all;
}

} // namespace game
