// A match's flow as a player drives it: pause and resume, game over with its saves and offer,
// quit and replay through the advertising manager, the run's coins, the focus pause.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_controller.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;
using ::testing::ElementsAre;

namespace {

// The harness sits in a unique_ptr so that a test with a table of cases can put a new one in its
// place for each row. Each row then counts scene loads, state changes and rewards from its own
// trace.
struct Match : ::testing::Test {
    std::unique_ptr<Harness> h;
    explicit Match() { h = std::make_unique<Harness>(); }
    // The length of the wait also decides how the match can be left: after the default 1 s no
    // full-screen advertisement is due, after 40 s one is. A failed ASSERT_TRUE in here returns
    // from this helper only, not from the test that called it.
    void startMatch(double loadSeconds = 1) {
        std::string error;
        ASSERT_TRUE(h->startScenario("match_without_waves", error)) << error; // no enemies to end it early
        h->stepSeconds(loadSeconds); // the house network loads its advertisements meanwhile
    }
    GameController& gc() { return *GameController::Instance.get(); }
    GameState state() { return GameStateManager::Instance()->gameState; }
    // A missing object gives the same answer as a hidden one, so a false result alone does not
    // prove that the path exists.
    bool active(const char* path) {
        GameObject* o = h->find(path);
        return o && o->activeInHierarchy();
    }
    // Lists the state changes in trace order as "from>to", so a test can check the whole route and
    // not just where it ended.
    std::vector<std::string> states() {
        std::vector<std::string> out;
        for (auto& l : h->trace().ofKind("state"))
            out.push_back(l["from"].get<std::string>() + ">" + l["to"].get<std::string>());
        return out;
    }
    // Store writes and saves in the order they happened, as "key=value" and "save".
    std::vector<std::string> storeTrail() {
        std::vector<std::string> out;
        for (auto& l : h->trace().lines()) {
            if (l["ev"] == "store")
                out.push_back(l["key"].get<std::string>() + "=" + std::to_string(l["value"].get<int>()));
            if (l["ev"] == "save") out.push_back("save");
        }
        return out;
    }
    // Only starts the game over: the state stays Playing for about 1.5 s of game time, so a caller
    // must step the clock before it looks at the panel.
    void defeat() { ASSERT_TRUE(h->call("GameController", "GameOver")); }
    // The 2 s outlast the wait that defeat() begins, provided that nothing has paused the match.
    void gameOver() {
        defeat();
        h->stepSeconds(2);
        ASSERT_EQ(state(), GameState::GameOver);
    }
    // A tap at a widget's centre, in window pixels (origin top left), as a finger would land.
    void tapOn(const char* path) {
        // Widget rectangles count y from the bottom and taps count it from the top, hence the
        // flip, which holds for a window 1080 pixels high. Unlike click(), which presses the named
        // button even when something covers it, a tap lands on whatever lies uppermost at that
        // point.
        Box r = h->find(path)->GetComponent<Widget>()->screenRect();
        h->tap(r.center.x, 1080 - r.center.y);
        h->step();
    }
    // Counts loads of one scene over the whole trace, the load that started the match included;
    // scene 0 is the menu and scene 1 the match.
    int sceneLoads(int n) {
        int count = 0;
        for (auto& l : h->trace().ofKind("scene")) count += l["n"] == n;
        return count;
    }
};

TEST_F(Match, StartsPlayingPausesAndResumesThroughItsButtons) {
    startMatch();
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_TRUE(h->log().contains("Gamestate change from NullState to Playing"));
    ASSERT_TRUE(h->click("Canvas/Pause"));
    EXPECT_EQ(state(), GameState::Paused);
    EXPECT_TRUE(active("Canvas/PausePanel"));
    EXPECT_EQ(h->engine().time.timeScale(), 0);
    ASSERT_TRUE(h->click("Canvas/PausePanel/Resume"));
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_FALSE(active("Canvas/PausePanel"));
    EXPECT_EQ(h->engine().time.timeScale(), 1);
    EXPECT_THAT(states(), ElementsAre("NullState>Playing", "Playing>Paused", "Paused>Playing"));
}

TEST_F(Match, APauseDuringTheGameOverWaitHoldsItUntilResumed) {
    startMatch();
    defeat();
    // The wait runs in game time: 0.5 s pass here, the 10 s spent paused add nothing, and 0.9 s
    // after the resume make 1.4 s, still too few. The last 0.2 s bring it to 1.6 s, past the end.
    h->stepSeconds(0.5);
    h->click("Canvas/Pause");
    h->stepSeconds(10);
    EXPECT_EQ(state(), GameState::Paused) << "the wait stands still at time scale 0";
    h->click("Canvas/PausePanel/Resume");
    h->stepSeconds(0.9);
    EXPECT_EQ(state(), GameState::Playing);
    h->stepSeconds(0.2);
    EXPECT_EQ(state(), GameState::GameOver);
}

// The score and the best go to storage in one save: a kill between two saves once kept the last
// score and lost the new best it set.
TEST_F(Match, GameOverSavesTheScoreWithTheHighScoreInOneSaveAndShowsBoth) {
    startMatch();
    // The old best is set both in the store and in memory, since the match is already running. The
    // five points that follow beat 3, so a new best has to be written.
    h->store().setInt("HiScore", 3);
    DataScript::Instance->highScore = 3;
    for (int i = 0; i < 5; ++i) DataScript::Instance->AddScore();
    // Marks the end of the trail before the defeat, so that writes made while the match was
    // starting do not enter the comparison.
    size_t before = storeTrail().size();
    defeat();
    h->stepSeconds(2);
    ASSERT_EQ(state(), GameState::GameOver);
    std::vector<std::string> trail = storeTrail();
    trail.erase(trail.begin(), trail.begin() + long(before));
    // The fighter's records go in the same save (core/records.h).
    EXPECT_THAT(trail,
                ElementsAre("Score=5", "HiScore=5", "bestWave_0=1", "bestScore_0=5", "kills=0", "save"));
    // The running score is already back to 0 while the panel still shows 5, so the panel's text
    // must not depend on this field once the game over is done.
    EXPECT_EQ(DataScript::Instance->currentScore, 0);
    EXPECT_EQ(h->engine().time.timeScale(), 0);
    EXPECT_FALSE(active("Canvas/UICoin"));
    EXPECT_EQ(h->find("Canvas/GameOverPanel/Score")->GetComponent<Text>()->text, "5");
    EXPECT_EQ(h->find("Canvas/GameOverPanel/HiScore")->GetComponent<Text>()->text, "5");
}

TEST_F(Match, TheDoubleCoinOfferNeedsALoadedVideoAndItsTime) {
    struct Case {
        const char* name;
        bool freeCoinVideoJustNow;
        bool offered;
    };
    for (Case c :
         {Case{"video loaded, never used", false, true}, Case{"free-coin video 10 s ago", true, false}}) {
        SCOPED_TRACE(c.name);
        h = std::make_unique<Harness>();
        startMatch();
        // The time is in milliseconds, so this puts the last video 10 s in the past, too recent
        // for another offer.
        if (c.freeCoinVideoJustNow) AdsManager::Instance->lastVideoTime = h->clock().utcNowMillis() - 10000;
        // Checked in both cases, so that a withheld offer can only be put down to the time and not
        // to a video that failed to load.
        ASSERT_TRUE(AdsManager::Instance->HasLoadVideo());
        defeat();
        h->stepSeconds(2);
        EXPECT_EQ(active("Canvas/GameOverPanel/RewardVideoButton"), c.offered);
    }
}

TEST_F(Match, AWatchedDoubleCoinVideoDoublesTheRunAndReplayBanksIt) {
    startMatch();
    gc().AddCoinWhenKillEnemy(30);
    gc().AddCoinWhenKillEnemy(7);
    EXPECT_EQ(h->find("Canvas/UICoin")->GetComponent<Text>()->text, "37");
    // Taken before leaving, because the run's coins stay out of the wallet until then: 30 + 7 =
    // 37, doubled to 74, and Replay adds the 74.
    int wallet = DataScript::coin;
    defeat();
    h->stepSeconds(2);
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoButton"));
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoPanel/Yes"));
    h->stepSeconds(20); // the video plays to its end in real time, though the game's time stands still
    EXPECT_EQ(gc().currentCoin, 74);
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Replay"));
    h->step(3);
    EXPECT_EQ(DataScript::coin, wallet + 74);
    EXPECT_EQ(h->store().getInt("Coin"), DataScript::coin) << "the wallet in memory and in the store agree";
    EXPECT_EQ(state(), GameState::Playing) << "the match reloaded (no advertisement was due yet)";
}

TEST_F(Match, QuitWaitsForADueAdvertisementAndGoesAtOnceWhenNoneIsDue) {
    startMatch();
    gc().AddCoinWhenKillEnemy(5);
    int wallet = DataScript::coin;
    h->click("Canvas/Pause");
    h->click("Canvas/PausePanel/Quit"); // 1 s after start: no advertisement yet
    h->step(2);
    EXPECT_EQ(h->engine().currentScene(), 0);
    EXPECT_EQ(DataScript::coin, wallet + 5) << "quitting banks the run's coins";
    EXPECT_EQ(state(), GameState::Paused) << "the state stays as the match left it";

    // Back to a match, 40 s later: now a full-screen advertisement is due and holds the load.
    h->engine().loadScene(1);
    h->step(2);
    ASSERT_TRUE(Spawner::instance);
    Spawner::instance->setEnabled(false); // this test is about leaving, not fighting
    // These 40 s make the advertisement due. Quit then leaves scene 1 in place until the click on
    // the overlay closes it, and only after that does the menu load.
    h->stepSeconds(40);
    defeat();
    h->stepSeconds(2);
    h->click("Canvas/GameOverPanel/Quit");
    h->step(5);
    EXPECT_EQ(h->engine().currentScene(), 1) << "the menu waits for the advertisement to close";
    ASSERT_TRUE(h->click("AdOverlay"));
    h->step(2);
    EXPECT_EQ(h->engine().currentScene(), 0);
}

TEST_F(Match, PauseQuitDropsTheRunsScore) {
    startMatch();
    // The stored 9 is a marker: the run scores 1, so a save on the way out would replace it.
    // Quitting from the pause panel must leave the store alone and still clear the score in
    // memory.
    h->store().setInt("Score", 9);
    DataScript::Instance->AddScore();
    h->click("Canvas/Pause");
    h->click("Canvas/PausePanel/Quit");
    h->step(2);
    EXPECT_EQ(h->store().getInt("Score"), 9);
    EXPECT_EQ(DataScript::Instance->currentScore, 0);
}

TEST_F(Match, GameOverIsFinalAndItsPanelsTakeTheTapsThatLandOnThem) {
    struct Case {
        const char* what;
        // The action takes the fixture as an argument because the harness is replaced for each
        // case; it has to reach the current one when it runs.
        std::function<void(Match&)> act;
    };
    const Case cases[] = {
        {"a tap on the pause icon under the panel", [](Match& m) { m.tapOn("Canvas/Pause"); }},
        {"the pause button pressed all the same",
         [](Match& m) {
             m.h->click("Canvas/Pause");
             m.h->step();
         }},
        {"a resume asked for",
         [](Match& m) {
             m.h->call("GameController", "Resume");
             m.h->step();
         }},
        {"a lost focus",
         [](Match& m) {
             m.h->setFocus(false);
             m.h->step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h = std::make_unique<Harness>();
        startMatch();
        gameOver();
        // The number of changes is compared as well as the final state, since a change away from
        // GameOver and back again would leave the state looking right.
        size_t changes = states().size();
        c.act(*this);
        h->stepSeconds(1);
        EXPECT_EQ(state(), GameState::GameOver);
        EXPECT_EQ(states().size(), changes) << "no state was set";
        EXPECT_EQ(h->engine().time.timeScale(), 0) << "time stands still behind the panel";
        EXPECT_FALSE(active("Canvas/PausePanel"));
    }
}

TEST_F(Match, TheDoubleCoinQuestionCoversTheButtonsUnderIt) {
    startMatch();
    gameOver();
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoButton"));
    ASSERT_TRUE(active("Canvas/GameOverPanel/RewardVideoPanel"));
    // A tap and not a click(), which would press Replay straight through the question and prove
    // nothing about what covers it.
    tapOn("Canvas/GameOverPanel/Replay"); // the question's backdrop lies over it
    h->step(2);
    // The one load counted is the one that started the match.
    EXPECT_EQ(sceneLoads(1), 1) << "the match was not reloaded";
}

TEST_F(Match, QuitAndReplayTakeEffectOnceAndBankTheRunOnce) {
    struct Case {
        const char* first;
        const char* second;
        int scene; // where the first one leads
    };
    // The first press decides the destination, and the second, whether the same button or the
    // other, must change neither the scene nor the wallet.
    for (Case c : {Case{"Quit", "Quit", 0}, Case{"Quit", "Replay", 0}, Case{"Replay", "Replay", 1},
                   Case{"Replay", "Quit", 1}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        h = std::make_unique<Harness>();
        startMatch(40); // a full-screen advertisement is due: the leave waits for it
        gc().AddCoinWhenKillEnemy(25);
        int wallet = DataScript::coin;
        gameOver();
        // Starting the match has already added to these counts, so the check below uses the
        // differences. For Quit then Replay the menu's count rises by 1 and the match's by 0,
        // which sums to 1.
        int menus = sceneLoads(0), matches = sceneLoads(1);
        ASSERT_TRUE(h->click(std::string("Canvas/GameOverPanel/") + c.first));
        h->step();
        ASSERT_TRUE(h->find("AdOverlay"));
        // The second press comes through the advertisement's overlay, as a script's click can.
        ASSERT_TRUE(h->click(std::string("Canvas/GameOverPanel/") + c.second));
        h->step();
        // The coins are banked at the first press, while the advertisement is still open; closing
        // it must not add them again.
        EXPECT_EQ(DataScript::coin, wallet + 25) << "banked once";
        EXPECT_EQ(h->store().getInt("Coin"), wallet + 25);
        ASSERT_TRUE(h->click("AdOverlay"));
        h->step(3);
        EXPECT_EQ(h->engine().currentScene(), c.scene);
        EXPECT_EQ(sceneLoads(0) - menus + sceneLoads(1) - matches, 1) << "one scene load";
        EXPECT_EQ(DataScript::coin, wallet + 25);
    }
}

TEST_F(Match, ADoubleCoinRewardThatArrivesAfterTheMatchWasLeftStillReachesTheWallet) {
    for (const char* leave : {"Quit", "Replay"}) {
        SCOPED_TRACE(leave);
        h = std::make_unique<Harness>();
        startMatch();
        gc().AddCoinWhenKillEnemy(37);
        int wallet = DataScript::coin;
        gameOver();
        ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoButton"));
        ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoPanel/Yes"));
        // Two seconds in, the video is still running, so its reward is yet to come when the match
        // is left.
        h->stepSeconds(2);
        // Left while the video plays (no advertisement is due this early, so at once).
        ASSERT_TRUE(h->click(std::string("Canvas/GameOverPanel/") + leave));
        h->step(2);
        // Leaving banks the 37 coins undoubled. The reward later pays another 37 straight into the
        // wallet, which makes wallet + 74.
        ASSERT_EQ(DataScript::coin, wallet + 37);
        h->stepSeconds(15); // the video plays to its end
        int rewarded = 0;
        for (auto& l : h->trace().ofKind("ads")) rewarded += l["what"] == "video rewarded";
        // Makes sure that the video did pay, and paid once, before the wallet is judged by it.
        ASSERT_EQ(rewarded, 1);
        EXPECT_EQ(DataScript::coin, wallet + 74) << "the reward is the run's coins once more";
        EXPECT_EQ(h->store().getInt("Coin"), wallet + 74);
        // There is a controller to check only if a match is running, as after Replay; its run must
        // start from 0 and not receive the old match's reward.
        if (GameController* next = GameController::Instance.get()) {
            EXPECT_EQ(next->currentCoin, 0) << "the next match's run is not touched";
        }
    }
}

TEST_F(Match, LosingFocusPausesAPlayingMatchAndNothingResumesIt) {
    startMatch();
    // No frame is stepped between this and the checks, so the pause has to happen within the call
    // itself.
    h->setFocus(false);
    EXPECT_EQ(state(), GameState::Paused) << "at once, as the window reports it";
    EXPECT_TRUE(active("Canvas/PausePanel"));
    EXPECT_EQ(h->engine().time.timeScale(), 0);
    h->setFocus(true);
    h->stepSeconds(1);
    EXPECT_EQ(state(), GameState::Paused);
    ASSERT_TRUE(h->click("Canvas/PausePanel/Resume"));
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_THAT(states(), ElementsAre("NullState>Playing", "Playing>Paused", "Paused>Playing"));
}

TEST_F(Match, TheRunsCoinsStopAtTheWalletsLimit) {
    startMatch();
    // The second call would take the sum 90 past INT_MAX, which a signed int cannot hold, so the
    // total must stop at the limit. Doubling it and adding it to the wallet meet the same limit.
    gc().AddCoinWhenKillEnemy(INT_MAX - 10);
    gc().AddCoinWhenKillEnemy(100);
    EXPECT_EQ(gc().currentCoin, INT_MAX);
    EXPECT_EQ(h->find("Canvas/UICoin")->GetComponent<Text>()->text, std::to_string(INT_MAX));
    gameOver();
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoButton"));
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoPanel/Yes"));
    h->stepSeconds(17);
    EXPECT_EQ(gc().currentCoin, INT_MAX) << "doubled, and still the limit";
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/Quit"));
    h->step(2);
    EXPECT_EQ(DataScript::coin, INT_MAX) << "the wallet of 3000 and the run stop at the limit";
    EXPECT_EQ(h->store().getInt("Coin"), INT_MAX);
}

TEST_F(Match, ShareAndRateOpenTheirPages) {
    startMatch();
    defeat();
    h->stepSeconds(2);
    h->click("Canvas/GameOverPanel/Share");
    h->click("Canvas/GameOverPanel/Rate");
    // Share was pressed first, so its page is entry 0 and the rating page entry 1; only the
    // latter's address is compared.
    ASSERT_EQ(h->urls().opened.size(), 2u);
    EXPECT_EQ(h->urls().opened[1],
              std::string("https://apps.example.com/store/apps/details?id=") + applicationPackageId());
}

} // namespace
