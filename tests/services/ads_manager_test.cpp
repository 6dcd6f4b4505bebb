// The advertising manager as a player meets it: a full-screen advertisement between matches at
// most once per 30 s that holds the way out until it closes, the rewarded videos and what they pay,
// the banner kept off the fight, and the one manager that outlives every scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "core/ui_coin.h"
#include "platform/ads_sdk.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "services/house_ad_network.h"
#include "services/house_ad_overlay.h"

using namespace engine;
using namespace game;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The manager exists only in this scene, yet tests that boot straight into the match use it too,
// so it reaches them from here. The three ids differ so that a test can see each one arrive at its
// own advertising unit.
const char* kMenu = R"({ "objects": [
  { "name": "DataScript", "components": [ { "type": "DataScript" } ] },
  { "name": "AdsManager", "components": [
      { "type": "AdsManager", "rewardValue": 100, "bannerId": "b-id", "fullAdsId": "f-id", "rewardAdsId": "v-id" } ] }
]})";

// Every button sits at the centre of the screen, under a tap there: the overlay must cover them.
const char* kMatch = R"({ "objects": [
  { "name": "GameController", "components": [
      { "type": "GameController", "delayGameOver": 0.5, "gameOverPanel": "Canvas/GameOverPanel",
        "UICoin": "Canvas/UICoin", "rewardVideoBtn": "Canvas/GameOverPanel/RewardVideoButton",
        "rewardVideoPanel": "Canvas/GameOverPanel/RewardVideoPanel" } ] },
  { "name": "Canvas", "children": [
      { "name": "UICoin", "components": [ { "type": "Text", "text": "0" },
                                          { "type": "UI_Coin", "txt_numCoin": "Canvas/UICoin" } ] },
      { "name": "GameOverPanel", "active": false, "components": [ { "type": "GameOverPanel" } ], "children": [
          { "name": "Replay", "components": [ { "type": "Button", "target": "Canvas/GameOverPanel", "op": "Replay" } ] },
          { "name": "Quit", "components": [ { "type": "Button", "target": "Canvas/GameOverPanel", "op": "Quit" } ] },
          { "name": "RewardVideoButton", "active": false, "components": [
              { "type": "Button", "target": "GameController", "op": "RewardVideoBtnClick" } ] },
          { "name": "RewardVideoPanel", "active": false, "children": [
              { "name": "Yes", "components": [ { "type": "Button", "target": "GameController", "op": "ClickYes" } ] } ] }
      ] } ] }
]})";

struct Ads : ::testing::Test {
    MemoryResources resources;
    // Before the harness: the engine's teardown still talks to the network.
    std::unique_ptr<AdsSdk> network;
    // Declared after the network and the resources, because members are destroyed in reverse order
    // and the harness has to go while both are still alive.
    std::unique_ptr<Harness> h;

    Ads() {
        TypeRegistry& r = TypeRegistry::global();
        r.add<AdsManager>();
        r.add<HouseAdOverlay>();
        r.add<DataScript>();
        r.add<GameController>();
        r.add<GameOverPanel>();
        r.add<UI_Coin>();
        r.add<Button>();
        r.add<Text>();
        resources.add("scenes/menu.json", kMenu);
        resources.add("scenes/match.json", kMatch);
    }
    ~Ads() override { h.reset(); }

    // A fresh application run on `sdk` (null: no network at all), started as a player's start.
    void bootWith(int scene, std::unique_ptr<AdsSdk> sdk, int64_t nowMillis = HarnessConfig{}.nowMillis) {
        // The old engine must be gone before the next line replaces the network, since its
        // teardown still uses the one it was given.
        h.reset();
        network = std::move(sdk);
        HarnessConfig config;
        config.resources = &resources;
        config.nowMillis = nowMillis;
        h = std::make_unique<Harness>(std::move(config));
        h->engine().registerScene(0, "menu");
        h->engine().registerScene(1, "match");
        // Has to be set before start(), because the manager asks for its advertisements as soon as
        // it is created. The harness gets a plain pointer and the fixture keeps the ownership.
        h->ads() = network.get();
        ASSERT_TRUE(h->start(scene));
    }
    void boot(int scene = 1, HouseAdOptions options = {}, int64_t nowMillis = HarnessConfig{}.nowMillis) {
        bootWith(scene, std::make_unique<HouseAdNetwork>(options, 5), nowMillis);
    }
    // The cast is unchecked, so use this only after boot(). After bootWith() the network may be a
    // different type or null.
    HouseAdNetwork& net() { return *static_cast<HouseAdNetwork*>(network.get()); }
    AdsManager& ads() { return *AdsManager::Instance.get(); }
    int scene() { return h->engine().currentScene(); }

    // The match's defeat, as the fighter's death starts it, and its game-over panel.
    void gameOver() {
        ASSERT_TRUE(h->call("GameController", "GameOver"));
        // The scene sets delayGameOver to 0.5, so one second is enough for the panel to appear.
        // That second also counts towards the 30 s waits in the tests that call this.
        h->stepSeconds(1);
        ASSERT_EQ(GameStateManager::Instance()->gameState, GameState::GameOver);
    }
    // The advertising events in the order they happened since the last boot, as each boot makes a
    // new harness with an empty trace.
    std::vector<std::string> trail() {
        std::vector<std::string> out;
        for (auto& l : h->trace().ofKind("ads")) out.push_back(l["what"].get<std::string>());
        return out;
    }
    int count(const std::string& what) {
        int n = 0;
        for (const std::string& w : trail()) n += w == what;
        return n;
    }
    // Tests compare this before and after a step, because reloading the current scene leaves
    // scene() unchanged.
    size_t sceneLoads() { return h->trace().ofKind("scene").size(); }
};

TEST_F(Ads, CreationAsksForBannerFullScreenAndVideoInThatOrderAndShowsTheBannerInTheMenu) {
    boot(0);
    // The wait for a full-screen advertisement is measured from the manager's creation, so even
    // the first one cannot appear in the opening 30 seconds.
    EXPECT_EQ(ads().lastTime, HarnessConfig{}.nowMillis);
    h->stepSeconds(1);
    // All three requests go out before any answer arrives, and the banner is shown directly on
    // loading because nobody is playing in the menu.
    EXPECT_THAT(trail(), ElementsAre("banner requested", "fullscreen requested", "video requested",
                                     "banner loaded", "banner shown", "fullscreen loaded", "video loaded"));
    EXPECT_EQ(net().unitId(AdUnit::Banner), "b-id");
    EXPECT_EQ(net().unitId(AdUnit::Interstitial), "f-id");
    EXPECT_EQ(net().unitId(AdUnit::RewardedVideo), "v-id");
    EXPECT_TRUE(net().bannerVisible());

    // The match hides it at its start and shows it again at game over.
    h->engine().loadScene(1);
    h->step(2);
    EXPECT_FALSE(net().bannerVisible());
    gameOver();
    EXPECT_TRUE(net().bannerVisible());
    EXPECT_EQ(AdsManager::Instance.get()->gameObject().path(), "AdsManager") << "the manager came along";
}

TEST_F(Ads, ABannerThatArrivesDuringPlayStaysHidden) {
    boot(1); // straight into the match: the banner's load answers while Playing
    h->stepSeconds(1);
    // The arrival is remembered although nothing is shown, so the flag and the banner's visibility
    // are separate facts.
    EXPECT_TRUE(ads().hasLoadBanner);
    EXPECT_FALSE(net().bannerVisible());
    EXPECT_EQ(count("banner shown"), 0);
}

TEST_F(Ads, AFailedBannerIsAskedForAgainAtTheNextShowOnlyOnce) {
    auto fake = std::make_unique<FakeAdsSdk>();
    // The fake is moved into the fixture below, so a plain pointer is kept to read its calls. It
    // answers nothing by itself: events come only from raise() and are looked at after the next
    // step.
    FakeAdsSdk* sdk = fake.get();
    bootWith(0, std::move(fake));
    EXPECT_THAT(sdk->calls,
                ElementsAre("load Banner b-id", "load Interstitial f-id", "load RewardedVideo v-id"));
    sdk->calls.clear();
    ads().ShowBanner();
    EXPECT_THAT(sdk->calls, IsEmpty()) << "a request is under way";
    sdk->raise({AdUnit::Banner, AdEvent::FailedToLoad, "no fill", 0});
    h->step();
    EXPECT_FALSE(ads().isRequestingBanner);
    // The first call sends the request and the second finds it under way, so only one load may be
    // recorded. Without the failure before it, not even the first would have asked.
    ads().ShowBanner();
    ads().ShowBanner();
    EXPECT_THAT(sdk->calls, ElementsAre("load Banner b-id"));
    sdk->raise({AdUnit::Banner, AdEvent::Loaded, "", 0});
    h->step();
    EXPECT_THAT(sdk->calls, ElementsAre("load Banner b-id", "show Banner"));
    EXPECT_THAT(trail(), ::testing::Contains("banner failed"));
}

TEST_F(Ads, AQuitTenSecondsInLoadsTheMenuAtOnceWithoutAnAdvertisement) {
    boot(1);
    h->stepSeconds(10);
    gameOver();
    // The advertisement is ready, so only the time can refuse it: 10 s of play and 1 s of game
    // over are well short of 30.
    ASSERT_TRUE(net().isLoaded(AdUnit::Interstitial));
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Quit"));
    h->step();
    EXPECT_EQ(scene(), 0);
    EXPECT_FALSE(net().isShowing(AdUnit::Interstitial));
    EXPECT_EQ(count("fullscreen shown"), 0);
    EXPECT_EQ(h->find("AdOverlay"), nullptr);
}

TEST_F(Ads, TwoQuits31SecondsApartEachWaitForTheirAdvertisementToClose) {
    boot(1);
    h->stepSeconds(31);
    gameOver();
    size_t loads = sceneLoads();
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Quit"));
    // The advertisement runs for 5 s. After 4.5 s it must still hold the menu back, and the
    // further second takes it past its end.
    h->stepSeconds(4.5);
    EXPECT_TRUE(net().isShowing(AdUnit::Interstitial));
    EXPECT_EQ(sceneLoads(), loads) << "the menu waits for the advertisement";
    ASSERT_NE(h->find("AdOverlay"), nullptr);
    h->stepSeconds(1); // its 5 s run out in real time, though the game's time stands still
    EXPECT_EQ(scene(), 0);
    EXPECT_EQ(sceneLoads(), loads + 1);
    EXPECT_EQ(h->find("AdOverlay"), nullptr);

    h->engine().loadScene(1);
    // The wait starts afresh after an advertisement has been shown, so the second match has to
    // last more than 30 s as well before its quit can bring another.
    h->stepSeconds(31);
    gameOver();
    loads = sceneLoads();
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Quit"));
    h->step(3);
    ASSERT_TRUE(net().isShowing(AdUnit::Interstitial)) << "a new one was loaded after the first closed";
    EXPECT_EQ(sceneLoads(), loads);
    h->tap(960, 540); // on the game-over buttons, but the overlay is on top
    h->step();
    EXPECT_EQ(scene(), 0);
    EXPECT_EQ(sceneLoads(), loads + 1);
    EXPECT_EQ(count("fullscreen shown"), 2);
    // Both advertisements were closed but only the second by a tap. The first ran out by itself
    // and must not be counted as a click.
    EXPECT_EQ(count("close clicked"), 1);
    EXPECT_EQ(count("fullscreen closed"), 2);
}

TEST_F(Ads, AReplayAfterAShownAdvertisementReloadsTheMatchWhenItCloses) {
    boot(1);
    h->stepSeconds(31);
    gameOver();
    // A Ref can tell when its object has gone. The scene number is 1 before and after the replay,
    // so only this and the number of loads show that the match really started anew.
    Ref<GameController> first = GameController::Instance;
    size_t loads = sceneLoads();
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Replay"));
    h->stepSeconds(2);
    EXPECT_TRUE(first.alive()) << "still the same match behind the advertisement";
    EXPECT_EQ(sceneLoads(), loads);
    ASSERT_TRUE(h->click("AdOverlay"));
    h->step();
    EXPECT_EQ(scene(), 1);
    EXPECT_EQ(sceneLoads(), loads + 1);
    EXPECT_FALSE(first.alive()) << "a new match";
    ASSERT_TRUE(GameController::Instance.alive());
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::Playing);
}

TEST_F(Ads, BothThirtySecondWaitsAreStrict) {
    struct Case {
        bool video; // else the full-screen advertisement
        int64_t elapsed;
        bool allowed;
    };
    // The limit itself is still refused: 30000 ms is too early and 30001 ms is the first value
    // allowed.
    for (Case c : {Case{false, 29999, false}, Case{false, 30000, false}, Case{false, 30001, true},
                   Case{true, 29999, false}, Case{true, 30000, false}, Case{true, 30001, true}}) {
        SCOPED_TRACE(std::string(c.video ? "video " : "full-screen ") + std::to_string(c.elapsed) + " ms");
        if (!c.video) {
            boot(1);
            h->stepSeconds(1);
            gameOver();
            // The clock is set relative to the recorded start after all the stepping is done, so
            // the frames already played do not shift the elapsed time.
            h->clock().set(ads().lastTime + c.elapsed);
            h->click("Canvas/GameOverPanel/Quit");
            EXPECT_EQ(net().isShowing(AdUnit::Interstitial), c.allowed);
            h->step();
            // A refused advertisement lets the menu load at once (scene 0), while an allowed one
            // keeps the match in place behind it (scene 1).
            EXPECT_EQ(scene(), c.allowed ? 1 : 0);
        } else {
            // The free-coin panel's video: its start holds the next offer back.
            boot(0);
            h->stepSeconds(1);
            ASSERT_TRUE(h->call("AdsManager", "ShowRewardVideoResetTime"));
            ASSERT_TRUE(ads().lastVideoTime.has_value());
            int64_t started = *ads().lastVideoTime;
            // Long enough for the video to reach its end at 15 s and for the next one to load,
            // which leaves the wait as the only thing under test.
            h->stepSeconds(16);
            ASSERT_TRUE(ads().HasLoadVideo()) << "the next video is there; only the wait can refuse";
            h->clock().set(started + c.elapsed);
            EXPECT_EQ(ads().CheckTimeToShowRewardButton(), c.allowed);
        }
    }
}

TEST_F(Ads, TheFirstVideoOfferNeedsNoWaitAndOtherVideosStartNone) {
    // Clocks at and before zero show that "no video yet" is kept as an empty value and not as the
    // time 0. If 0 stood for it, a clock at 0 would give an elapsed time of 0 and refuse the first
    // offer.
    for (int64_t now : {int64_t(0), int64_t(-86400000), HarnessConfig{}.nowMillis}) {
        SCOPED_TRACE(now);
        boot(0, {}, now);
        EXPECT_FALSE(ads().CheckTimeToShowRewardButton()) << "no video loaded yet";
        h->stepSeconds(1);
        EXPECT_TRUE(ads().CheckTimeToShowRewardButton());
    }
    // A video of the double-coin or bonus offers leaves the free-coin wait alone.
    ads().ShowRewardVideo();
    h->stepSeconds(16);
    EXPECT_FALSE(ads().lastVideoTime.has_value());
    EXPECT_TRUE(ads().CheckTimeToShowRewardButton());
}

TEST_F(Ads, TheDoubleCoinVideoPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        const char* name;
        bool closedEarly;
        int runCoins;
    };
    // The video doubles the run's coins, so the 37 collected become 74 when it is watched to the
    // end and stay 37 when it is closed early.
    for (Case c : {Case{"watched to the end", false, 74}, Case{"closed after 5 s", true, 37}}) {
        SCOPED_TRACE(c.name);
        boot(1);
        h->stepSeconds(1);
        ASSERT_TRUE(h->call("GameController", "AddCoinWhenKillEnemy", 37));
        int wallet = h->store().getInt("Coin");
        gameOver();
        ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoButton"));
        ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoPanel/Yes"));
        h->step();
        EXPECT_TRUE(net().isShowing(AdUnit::RewardedVideo));
        if (c.closedEarly) {
            h->stepSeconds(5);
            // A stray tap on the video does nothing; only its close button in the corner closes it.
            h->tap(960, 540);
            h->step();
            ASSERT_TRUE(net().isShowing(AdUnit::RewardedVideo));
            EXPECT_TRUE(GameController::Instance.alive()) << "nothing under the video took the tap";
            h->click("AdOverlay"); // the video's own screen takes the press and closes nothing
            h->step();
            ASSERT_TRUE(net().isShowing(AdUnit::RewardedVideo));
            // The screen rectangle counts y upwards from the bottom, while tap() counts it
            // downwards from the top, hence the 1080 - y below. A centre beyond x = 1600 and y =
            // 800 therefore lies in the upper right corner.
            Box close = h->find("AdOverlay/Close")->GetComponent<Button>()->screenRect();
            EXPECT_GT(close.minX(), 1600);
            EXPECT_GT(close.minY(), 800);
            h->tap(close.center.x, 1080 - close.center.y);
            h->step();
        } else {
            h->stepSeconds(15);
        }
        EXPECT_FALSE(net().isShowing(AdUnit::RewardedVideo));
        EXPECT_EQ(GameController::Instance->currentCoin, c.runCoins);
        EXPECT_EQ(h->find("Canvas/UICoin")->GetComponent<Text>()->text, std::to_string(c.runCoins));
        EXPECT_EQ(h->store().getInt("Coin"), wallet)
            << "the run's coins reach the wallet only on quit or replay";
        EXPECT_EQ(count("video rewarded"), c.closedEarly ? 0 : 1);
        EXPECT_EQ(h->find("AdOverlay"), nullptr);
        // Gives the request made at closing time to load. It is made whether or not the reward was
        // earned.
        h->stepSeconds(1);
        EXPECT_TRUE(ads().HasLoadVideo()) << "the next video is asked for on every close";
    }
}

TEST_F(Ads, AWatchedVideoPaysByTheModeTheOfferingScreenChose) {
    struct Case {
        const char* name;
        int mode;
        int walletGain;
    };
    // Only the add-coin mode pays into the wallet. The other two finish the video and are still
    // traced as rewarded, but the coins stay as they were.
    for (Case c : {Case{"add coin", AdsManager::MODE_ADDCOIN, 250},
                   Case{"try a fighter", AdsManager::MODE_TRY_CHAR, 0}, Case{"no mode set", 0, 0}}) {
        SCOPED_TRACE(c.name);
        boot(0);
        h->stepSeconds(1);
        int wallet = h->store().getInt("Coin");
        ads().currentRewardVideoMode = c.mode;
        // Differs from the 100 in the scene, so a gain of 250 proves that the value is read when
        // the reward is paid and not kept from the start.
        ads().rewardValue = 250; // what the bonus offer announces
        ASSERT_TRUE(h->call("AdsManager", "ShowRewardVideo"));
        h->stepSeconds(16);
        EXPECT_EQ(h->store().getInt("Coin"), wallet + c.walletGain);
        // The coins are held both in the store and in this static value, and the two have to agree
        // after a payment.
        EXPECT_EQ(DataScript::coin, wallet + c.walletGain);
        EXPECT_EQ(count("video rewarded"), 1);
        EXPECT_EQ(ads().currentRewardVideoMode, c.mode) << "the mode stays until a screen sets another";
    }
}

TEST_F(Ads, ASecondManagerInAReloadedMenuRemovesItselfAndTouchesNothing) {
    boot(0);
    h->stepSeconds(1);
    Ref<AdsManager> first = AdsManager::Instance;
    size_t before = trail().size();
    // The first manager outlives the reload, so the menu scene builds a second one next to it,
    // which has to go again within the two steps.
    h->engine().reloadScene();
    h->step(2);
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(AdsManager::Instance.get(), first.get());
    EXPECT_EQ(h->engine().findObjectOfType<AdsManager>(), first.get());
    int managers = 0;
    // An object on its way out may still be listed among the roots, so those being destroyed are
    // left out of the count.
    for (GameObject* r : h->engine().roots()) managers += r->GetComponent<AdsManager>() && !r->isDestroying();
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(trail().size(), before) << "the copy requested and destroyed nothing";
    EXPECT_TRUE(net().bannerVisible());
    // If the copy's removal cleaned up like the end of a real manager, the banner and both loaded
    // advertisements would be lost with it.
    EXPECT_TRUE(net().isLoaded(AdUnit::Interstitial));
    EXPECT_TRUE(net().isLoaded(AdUnit::RewardedVideo));

    // The network's events still reach the first one.
    ads().ShowRewardVideo();
    h->stepSeconds(16);
    EXPECT_EQ(count("video closed"), 1);
}

TEST_F(Ads, WithoutANetworkEveryWayOutHappensAtOnce) {
    bootWith(1, nullptr);
    EXPECT_TRUE(h->log().contains("no advertising network"));
    // Long enough that the 30 s wait could no longer be the reason for refusing, so the quit goes
    // straight to the menu only because there is no network.
    h->stepSeconds(31);
    gameOver();
    EXPECT_FALSE(ads().HasLoadVideo());
    EXPECT_FALSE(ads().CheckTimeToShowRewardButton());
    // Asking for a video with no network must simply do nothing, and must not leave an overlay
    // that would block the quit after it.
    ads().ShowRewardVideo();
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Quit"));
    h->step();
    EXPECT_EQ(scene(), 0);
    EXPECT_EQ(h->find("AdOverlay"), nullptr);
}

} // namespace
