// The first menu as a player meets it: the carousel, Play with a locked and an unlocked fighter,
// unlocking with the wallet, and the back key's exit question.
#include <gtest/gtest.h>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "menus/character_system.h"
#include "menus/menu_controler.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

using namespace engine;
using namespace game;

namespace {

struct Menu : ::testing::Test {
    Harness h;
    void SetUp() override {
        ASSERT_TRUE(h.start(0));
        h.step();
    }
    std::string text(const char* path) { return h.find(path)->GetComponent<Text>()->text; }
    bool active(const char* path) { return h.find(path)->activeInHierarchy(); }
    void press(const char* path) {
        ASSERT_TRUE(h.click(path)) << path;
        h.step();
    }
};

TEST_F(Menu, FirstRunShowsFighterZeroUnlockedAndPlayStartsTheMatchWithIt) {
    EXPECT_EQ(h.store().getInt("0"), 1);
    EXPECT_EQ(h.store().getInt("21"), 0);
    EXPECT_EQ(text("Canvas/Main/Unlock"), "Tamsel");
    EXPECT_FALSE(h.find("Canvas/Main/Unlock")->GetComponent<Button>()->interactable);
    EXPECT_EQ(text("Canvas/Main/Wallet"), "3000");

    press("Canvas/Main/Next");
    press("Canvas/Main/Next");
    press("Canvas/Main/Previous");
    EXPECT_EQ(CharacterSystem::currentId, 1);
    EXPECT_EQ(text("Canvas/Main/Unlock"), "3000"); // locked: the price shows
    EXPECT_EQ(h.find("Canvas/Main/Fighter")->GetComponent<Image>()->picture.name, "portrait_1");
    EXPECT_EQ(h.store().getInt("currentId"), 0) << "browsing stores nothing";

    // A locked fighter cannot play: only a click is heard and the menu stays.
    press("Canvas/Main/Play");
    EXPECT_EQ(h.engine().currentScene(), 0);
    press("Canvas/Main/Previous");
    press("Canvas/Main/Play");
    h.step();
    EXPECT_EQ(h.engine().currentScene(), 1);
    EXPECT_EQ(h.store().getInt("currentId"), 0);
}

TEST_F(Menu, UnlockingTakesThePriceOnceAndTheFighterThenPlays) {
    press("Canvas/Main/Next"); // fighter 1, 3000 coins: exactly the first-run wallet
    press("Canvas/Main/Unlock");
    EXPECT_EQ(h.store().getInt("1"), 1);
    EXPECT_EQ(h.store().getInt("Coin"), 0);
    EXPECT_EQ(text("Canvas/Main/Unlock"), "Ulbek");
    EXPECT_EQ(text("Canvas/Main/Wallet"), "0");
    EXPECT_FALSE(h.click("Canvas/Main/Unlock")) << "an unlocked fighter's button is disabled";

    press("Canvas/Main/Next"); // fighter 2 costs 3000 too: the empty wallet refuses it
    press("Canvas/Main/Unlock");
    EXPECT_EQ(h.store().getInt("2"), 0);
    EXPECT_EQ(h.store().getInt("Coin"), 0);

    press("Canvas/Main/Previous");
    press("Canvas/Main/Play");
    h.step();
    EXPECT_EQ(h.engine().currentScene(), 1);
    EXPECT_EQ(h.store().getInt("currentId"), 1);
}

TEST_F(Menu, CarouselWrapsAtBothEndsAndAStoredIdOutsideTheRosterShowsTheFirstPicture) {
    press("Canvas/Main/Previous");
    EXPECT_EQ(CharacterSystem::currentId, 21);
    EXPECT_EQ(text("Canvas/Main/Unlock"), "5000");
    press("Canvas/Main/Next");
    EXPECT_EQ(CharacterSystem::currentId, 0);

    h.store().setInt("currentId", 40);
    h.engine().loadScene(0);
    h.step(2);
    // The carousel itself stands on fighter 0, not only its picture: name and price agree with it.
    EXPECT_EQ(CharacterSystem::currentId, 0);
    EXPECT_EQ(h.find("Canvas/Main/Fighter")->GetComponent<Image>()->picture.name, "portrait_0");
    EXPECT_EQ(text("Canvas/Main/Unlock"), "Tamsel");
}

// The monkey's find: a press on Previous in the menu's first frame, before the carousel's Start had
// read the roster, stepped fighter 0 to fighter -1 (and logged a stored -1 that was never stored).
TEST_F(Menu, APressOnTheCarouselInTheMenusFirstFrameStaysWithinTheRoster) {
    h.engine().loadScene(0);
    h.step(); // the menu is built at the end of this frame; its components start in the next
    ASSERT_TRUE(h.click("Canvas/Main/Previous"));
    EXPECT_EQ(CharacterSystem::currentId, 21);
    ASSERT_TRUE(h.click("Canvas/Main/Next"));
    EXPECT_EQ(CharacterSystem::currentId, 0);
    h.step();
    EXPECT_FALSE(h.log().contains("is -1")) << "no fighter -1 was ever shown";
}

// An edited profile once named fighter 99: the menu showed fighter 0's picture but refused Play for
// good, since fighter 99 is never unlocked. Now the whole menu and the match take fighter 0.
TEST(MenuProfile, AStoredFighterOutsideTheRosterPlaysAsAValidFighter) {
    Harness h;
    h.store().setInt("currentId", 99);
    ASSERT_TRUE(h.start(0));
    h.step();
    ASSERT_TRUE(h.click("Canvas/Main/Play"));
    h.step(2);
    ASSERT_EQ(h.engine().currentScene(), 1) << "Play works";
    EXPECT_EQ(h.store().getInt("currentId"), 0) << "the fighter that played is stored";
    EXPECT_EQ(DataScript::Instance->fighterIndex(), 0);
    EXPECT_TRUE(h.log().contains("\"currentId\" is 99"));
}

TEST_F(Menu, BackKeyOpensAndClosesTheExitQuestion) {
    h.key(Key::Escape);
    h.step();
    EXPECT_TRUE(active("Canvas/ExitPanel"));
    h.key(Key::Escape);
    h.step();
    EXPECT_FALSE(active("Canvas/ExitPanel"));
    h.key(Key::Escape);
    h.step();
    press("Canvas/ExitPanel/No");
    EXPECT_FALSE(active("Canvas/ExitPanel"));
    EXPECT_FALSE(MenuControler::instance->isExitPanelAppear);
    EXPECT_FALSE(h.click("Canvas/ExitPanel/Yes")) << "the closed question takes no press";
    EXPECT_FALSE(h.engine().quitRequested());
    h.key(Key::Escape);
    h.step();
    press("Canvas/ExitPanel/Yes");
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(Menu, TheBackKeyWaitsWhileAVideoCoversTheMenu) {
    h.stepSeconds(1); // the video loads
    AdsManager::Instance->currentRewardVideoMode = AdsManager::MODE_ADDCOIN;
    ASSERT_TRUE(h.call("AdsManager", "ShowRewardVideoResetTime"));
    h.step();
    ASSERT_TRUE(h.find("AdOverlay"));
    for (int i = 0; i < 3; ++i) {
        h.key(Key::Escape);
        h.step();
        EXPECT_FALSE(active("Canvas/ExitPanel")) << "the exit question stays behind the video";
    }
    h.stepSeconds(15);
    EXPECT_EQ(h.find("AdOverlay"), nullptr);
    h.key(Key::Escape);
    h.step();
    EXPECT_TRUE(active("Canvas/ExitPanel")) << "and comes with the back key once the video is gone";
}

} // namespace
