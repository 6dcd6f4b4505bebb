// The first-run guide as a new player meets it: the welcome card, the browse pointer after four
// browses, the unlock pointer, the how-to-play panel, and an end that never comes back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "menus/character_system.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"

using namespace engine;
using namespace game;

namespace {

struct FirstRun : ::testing::Test {
    Harness h;
    void SetUp() override {
        ASSERT_TRUE(h.start(0));
        h.step();
    }
    void press(const std::string& path) {
        ASSERT_TRUE(h.click(path)) << path;
        h.step();
    }
    bool active(const std::string& path) { return h.find(path)->activeInHierarchy(); }
    // A wallet set in the middle of a visit, in memory and stored alike.
    void DataScriptCoin(int coins) {
        h.store().setInt("Coin", coins);
        DataScript::coin = coins;
    }
    void browse(int times) {
        for (int i = 0; i < times; ++i) press("Canvas/Main/Next");
    }
};

TEST_F(FirstRun, WalksFromWelcomeThroughBrowsingAndUnlockingToHowToPlay) {
    EXPECT_TRUE(active("Canvas/Guide/Welcome"));
    EXPECT_FALSE(active("Canvas/Main/Buttons"));
    EXPECT_FALSE(active("Canvas/Main/Buttons/DailyReward"));
    EXPECT_TRUE(active("Canvas/Main/Play")) << "Play stays: a player may start at once";
    press("Canvas/Guide/Welcome/Next");
    EXPECT_FALSE(active("Canvas/Guide/Welcome"));
    EXPECT_TRUE(active("Canvas/Guide/Browse"));
    browse(3);
    EXPECT_FALSE(active("Canvas/Guide/Unlock")) << "three browses move nothing";
    browse(1);
    EXPECT_TRUE(active("Canvas/Guide/Unlock"));
    EXPECT_FALSE(active("Canvas/Guide/Browse/Pointers"));
    browse(4); // back to fighter 0 ... and on to fighter 0 + 8
    EXPECT_TRUE(active("Canvas/Guide/Unlock")) << "later browses do not move on again";
    while (CharacterSystem::currentId != 1) press("Canvas/Main/Next");
    press("Canvas/Main/Unlock"); // 3000: the first-run wallet
    EXPECT_TRUE(active("Canvas/Guide/HowToPlay"));
    EXPECT_TRUE(active("Canvas/Main/Buttons"));
    EXPECT_FALSE(active("Canvas/Guide/Unlock"));
    EXPECT_EQ(h.store().getInt("firstTime"), 0);
    EXPECT_EQ(h.store().getInt("currentId"), 1) << "the fighter just bought plays next";
    press("Canvas/Guide/HowToPlay/Ok");
    EXPECT_FALSE(active("Canvas/Guide/HowToPlay"));
    h.engine().loadScene(0);
    h.step(2);
    EXPECT_FALSE(active("Canvas/Guide/Welcome")) << "the guide never comes back";
    EXPECT_TRUE(active("Canvas/Main/Buttons"));
}

TEST_F(FirstRun, AnUnlockBeforeTheFourthBrowseEndsTheGuideAndAFailedOneDoesNot) {
    press("Canvas/Guide/Welcome/Next");
    DataScriptCoin(2999);
    press("Canvas/Main/Next");
    press("Canvas/Main/Unlock"); // one coin short
    EXPECT_TRUE(active("Canvas/Guide/Browse"));
    EXPECT_EQ(h.store().getInt("firstTime"), 1);
    DataScriptCoin(3000);
    press("Canvas/Main/Unlock");
    EXPECT_TRUE(active("Canvas/Guide/HowToPlay"));
    EXPECT_FALSE(active("Canvas/Guide/Browse"));
    EXPECT_EQ(h.store().getInt("firstTime"), 0);
}

// Ending by its continue button once left the guide running for the rest of the visit: a later
// unlock brought the how-to-play panel back after the player had closed it.
TEST_F(FirstRun, AfterItsLastStepNothingBringsTheGuideBack) {
    press("Canvas/Guide/Welcome/Next");
    browse(4);
    press("Canvas/Guide/Unlock/Continue");
    EXPECT_TRUE(active("Canvas/Guide/HowToPlay"));
    EXPECT_EQ(h.store().getInt("firstTime"), 0);
    press("Canvas/Guide/HowToPlay/Ok");
    browse(8);
    while (CharacterSystem::currentId != 1) press("Canvas/Main/Next");
    press("Canvas/Main/Unlock");
    ASSERT_EQ(h.store().getInt("1"), 1);
    EXPECT_FALSE(active("Canvas/Guide/HowToPlay"));
    EXPECT_FALSE(active("Canvas/Guide/Unlock"));
    EXPECT_FALSE(active("Canvas/Guide/Browse"));
}

TEST(FirstRunAgain, AGameLeftBeforeTheEndShowsTheGuideAgainAndOneFinishedDoesNot) {
    for (int firstTime : {1, 0}) {
        Harness h;
        h.store().setInt("firstTime", firstTime);
        ASSERT_TRUE(h.start(0));
        h.step();
        EXPECT_EQ(h.find("Canvas/Guide/Welcome")->activeInHierarchy(), firstTime == 1);
        EXPECT_EQ(h.find("Canvas/Main/Buttons")->activeInHierarchy(), firstTime == 0);
    }
}

} // namespace
