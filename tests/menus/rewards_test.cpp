// Coins outside matches, as a player collects them: the seven-day calendar across days in a row,
// missed days and a clock moved back; the free-coin panel's one-time rewards; the rating prompt;
// the bonus video offer; and the connection probe that the prompt waits for without holding up a
// frame.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "services/game_service.h"

using namespace engine;
using namespace game;

namespace {

constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kDec23 = 1798020000000; // 2026-12-23T10:00:00Z, the harness's clock

struct Menu {
    Harness h;
    explicit Menu(std::map<std::string, int> keys = {}, int64_t now = kDec23) : h(config(now)) {
        if (keys.count("Coin")) keys["profileInitialised"] = 1;
        keys.emplace("firstTime", 0);
        for (auto& [k, v] : keys) h.store().setInt(k, v);
        EXPECT_TRUE(h.start(0));
        h.step();
    }
    static HarnessConfig config(int64_t now) {
        HarnessConfig c;
        c.nowMillis = now;
        return c;
    }
    void press(const std::string& path) {
        ASSERT_TRUE(h.click(path)) << path;
        h.step();
    }
    bool active(const std::string& path) { return h.find(path)->activeInHierarchy(); }
    std::string text(const std::string& path) { return h.find(path)->GetComponent<Text>()->text; }
    int key(const char* k) { return h.store().getInt(k); }
    // The menu as the player opens it again (after a match, or the next day).
    void reopen() {
        h.engine().loadScene(0);
        h.step(2);
    }
    // Opens the calendar and collects today's day; the coins it paid.
    int collect() {
        const int before = key("Coin");
        if (!h.click("Canvas/Main/Buttons/DailyReward")) return 0;
        h.step();
        if (!h.click("Canvas/Calendar/Day" + std::to_string(key("currentDayReward")))) return 0;
        h.step();
        return key("Coin") - before;
    }
};

TEST(DailyReward, SevenDaysInARowPayTheCycleAndTheEighthStartsItAgain) {
    std::map<std::string, int> profile;
    const int paid[] = {300, 500, 800, 1000, 1200, 1500, 2000, 300};
    for (int day = 0; day < 8; ++day) { // one start of the game a day, on the profile it left
        Menu m(profile, kDec23 + day * kDay);
        EXPECT_EQ(m.collect(), paid[day]) << "day " << day + 1;
        EXPECT_EQ(m.key("currentDayReward"), (day + 1) % 7 + 1) << "day " << day + 1;
        EXPECT_TRUE(m.active("Canvas/RewardReceived"));
        EXPECT_EQ(m.text("Canvas/RewardReceived/Message"),
                  "You've got " + std::to_string(paid[day]) + " coins");
        m.press("Canvas/RewardReceived/Ok");
        EXPECT_FALSE(m.active("Canvas/RewardReceived"));
        profile = m.h.store().values();
    }
}

// A second collection on one day once paid again: the day's button and its handler both refuse.
TEST(DailyReward, ADayPaysOnceHoweverOftenItIsPressedOrTheMenuReopened) {
    Menu m;
    ASSERT_EQ(m.collect(), 300);
    const int wallet = m.key("Coin");
    ASSERT_TRUE(m.h.call("MenuControl", "ButtonRewardClick", 1));
    ASSERT_TRUE(m.h.call("MenuControl", "ButtonRewardClick", 2));
    m.h.step();
    EXPECT_EQ(m.key("Coin"), wallet);
    m.reopen();
    EXPECT_FALSE(m.h.click("Canvas/Main/Buttons/DailyReward")) << "nothing waits today";
    EXPECT_EQ(m.collect(), 0);
    EXPECT_EQ(m.key("currentDayReward"), 2);
}

struct DateCase {
    const char* name;
    int year, month, day; // when the last reward was collected
    int64_t now;
    bool offered;
};

TEST(DailyReward, AnyLaterDateOffersTheNextDayAndAnEarlierOrTheSameOneNothing) {
    const DateCase cases[] = {
        {"the next day", 2026, 12, 22, kDec23, true},
        {"the same day", 2026, 12, 23, kDec23, false},
        {"ten days missed", 2026, 12, 13, kDec23, true},
        {"the clock moved back", 2026, 12, 26, kDec23, false},
        {"the 31st, then the 1st", 2026, 11, 30, kDec23 - 22 * kDay, true}, // Dec 1 after Nov 30
        {"a new year", 2025, 12, 31, kDec23, true},
    };
    for (const DateCase& c : cases) {
        Menu m({{"dailyReward", 0},
                {"currentDayReward", 3},
                {"year", c.year},
                {"month", c.month},
                {"day", c.day}},
               c.now);
        EXPECT_EQ(m.key("dailyReward"), c.offered ? 1 : 0) << c.name;
        EXPECT_EQ(m.collect(), c.offered ? 800 : 0) << c.name << ": day 3 of the cycle, never day 1";
    }
}

TEST(DailyReward, TheCalendarMarksReceivedDaysAndOnlyTodayCanBePressed) {
    Menu m({{"currentDayReward", 3}, {"dailyReward", 1}});
    m.press("Canvas/Main/Buttons/DailyReward");
    for (int d = 1; d <= 7; ++d) {
        const std::string day = "Canvas/Calendar/Day" + std::to_string(d);
        EXPECT_EQ(m.active(day + "/Received"), d < 3) << d;
        EXPECT_EQ(m.h.find(day)->GetComponent<Button>()->interactable, d == 3) << d;
    }
}

TEST(FreeCoins, TheSocialAndRatingRewardsPayOnceAreSavedWithTheirCoinsAndOpenFixedPages) {
    Menu m({{"Coin", 0}, {"rate", 2}}); // the prompt's visit counter has started
    m.press("Canvas/Main/Buttons/FreeCoins");
    EXPECT_EQ(m.text("Canvas/FreeCoin/RateUsReward"), "+300") << "a counted visit is not a paid reward";
    EXPECT_EQ(m.text("Canvas/FreeCoin/LikeReward"), "+300");
    for (int i = 0; i < 2; ++i) {
        m.press("Canvas/FreeCoin/Like");
        m.press("Canvas/FreeCoin/RateUs");
    }
    EXPECT_EQ(m.key("Coin"), 600);
    EXPECT_EQ(m.text("Canvas/FreeCoin/LikeReward"), "Received");
    EXPECT_EQ(m.text("Canvas/FreeCoin/RateUsReward"), "Received");
    // What reached storage, as a crash now would leave it.
    auto& saved = static_cast<MemoryBackend&>(m.h.store().backend()).committed();
    EXPECT_EQ(saved.at("like"), 1);
    EXPECT_EQ(saved.at("rateReward"), 1);
    EXPECT_EQ(saved.at("Coin"), 600);
    ASSERT_EQ(m.h.urls().opened.size(), 4u);
    EXPECT_EQ(m.h.urls().opened[0], "https://social.example.com/onefingerfighter");
    EXPECT_EQ(m.h.urls().opened[1],
              "https://apps.example.com/store/apps/details?id=studio.onefinger.fighter");
}

TEST(RatingPrompt, ComesOnTheFifthVisitWhenOnlineAndItsRewardPaysOnce) {
    Menu m({{"Coin", 0}, {"rate", 4}}); // maxNumToRate is 3: this visit is the prompt's
    // The harness's requests answer as offline: the plain button instead.
    EXPECT_FALSE(m.active("Canvas/RatePrompt"));
    EXPECT_TRUE(m.active("Canvas/Main/Rate"));
    m.h.web().answer = [](const std::string&) { return WebResponse{true, 200, "<html>"}; };
    m.reopen();
    ASSERT_TRUE(m.active("Canvas/RatePrompt"));
    EXPECT_FALSE(m.active("Canvas/Main/Rate"));
    m.press("Canvas/RatePrompt/Rate");
    EXPECT_EQ(m.key("rate"), 77);
    EXPECT_EQ(m.h.urls().opened.back(),
              "https://apps.example.com/store/apps/details?id=studio.onefinger.fighter");
    m.press("Canvas/RateThanks/Ok");
    ASSERT_TRUE(m.h.call("BonusCoin", "OKButonClick"));
    EXPECT_EQ(m.key("Coin"), 500) << "paid once";
    m.press("Canvas/Main/Buttons/FreeCoins");
    EXPECT_EQ(m.text("Canvas/FreeCoin/RateUsReward"), "Received");
    m.press("Canvas/FreeCoin/RateUs");
    EXPECT_EQ(m.key("Coin"), 500) << "the rating reward is one reward, whichever screen pays it";
    m.reopen();
    EXPECT_FALSE(m.active("Canvas/RatePrompt"));
    EXPECT_FALSE(m.active("Canvas/Main/Rate")) << "after rating, no rate button any more";
}

TEST(BonusOffer, TheVideoPaysTheAmountItOffered) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        HarnessConfig c;
        c.seed = seed;
        Harness h(std::move(c));
        h.store().setInt("firstTime", 0);
        ASSERT_TRUE(h.start(0));
        h.stepSeconds(1); // the video loads
        ASSERT_TRUE(h.click("Canvas/Main/Buttons/BonusVideo"));
        h.step();
        const std::string offer = h.find("Canvas/BonusVideoPanel/Question")->GetComponent<Text>()->text;
        const int amount = std::stoi(offer.substr(std::string("Watch a short video to get ").size()));
        EXPECT_GE(amount, 50);
        EXPECT_LE(amount, 99);
        const int before = h.store().getInt("Coin");
        ASSERT_TRUE(h.click("Canvas/BonusVideoPanel/Yes"));
        h.stepSeconds(20);
        EXPECT_EQ(h.store().getInt("Coin"), before + amount) << offer;
        EXPECT_FALSE(h.find("Canvas/Main/Buttons/BonusVideo")->activeInHierarchy()) << "one offer per visit";
    }
}

TEST(GameServiceProbe, ReadsTheFirst80CharactersOfASuccessOnly) {
    struct Case {
        int status;
        std::string body;
        bool connected;
    };
    const Case cases[] = {{200, std::string(30, 'a'), true},
                          {298, "x", true},
                          {299, "x", false},
                          {301, "moved", false},
                          {0, "", false},
                          {500, "error", false}};
    for (const Case& c : cases) {
        FakeWebRequest web;
        web.answer = [&](const std::string&) {
            return WebResponse{c.status >= 200 && c.status < 300, c.status, c.body};
        };
        const std::string page = GameService::GetHtmlFromUri(web, "http://connect.example.com/");
        EXPECT_EQ(!page.empty(), c.connected) << c.status;
        if (c.status == 200) {
            ASSERT_EQ(page.size(), 80u);
            EXPECT_EQ(page.substr(0, 30), c.body);
            EXPECT_EQ(page.substr(30), std::string(50, '\0'));
        }
    }
}

// The probe once blocked the frame for as long as its request took: frames go on while it waits.
TEST(GameServiceProbe, FramesGoOnWhileTheProbeWaitsAndItsAnswerBringsThePrompt) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    FakeWebRequest slow;
    slow.answer = [released](const std::string&) {
        // Bounded, so a probe run on the frame loop fails this test instead of hanging it.
        const bool answered = released.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        return answered ? WebResponse{true, 200, "<html>"} : WebResponse{};
    };
    GameService::launchProbe = GameService::threadLauncher();
    {
        Harness h;
        h.engine().services().web = &slow;
        h.store().setInt("firstTime", 0);
        h.store().setInt("rate", 4);
        ASSERT_TRUE(h.start(0));
        h.step(30);
        EXPECT_TRUE(GameService::Instance->probing()) << "the menu ran 30 frames while the request waited";
        EXPECT_FALSE(h.find("Canvas/RatePrompt")->activeInHierarchy());
        ASSERT_TRUE(h.click("Canvas/Main/Buttons/Shop")) << "and takes presses meanwhile";
        release.set_value();
        // The answer comes on the probe's own thread, in real time: frames run until it is in.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (GameService::Instance->probing() && std::chrono::steady_clock::now() < giveUp) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(GameService::Instance->probing());
        h.step();
        EXPECT_TRUE(h.find("Canvas/RatePrompt")->activeInHierarchy());
        EXPECT_EQ(h.eventCount("probe"), 2) << "its start and its end";
    }
    GameService::launchProbe = nullptr;
}

} // namespace
