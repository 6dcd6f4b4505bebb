// The menu's demo as a runner drives it (the attract mode before every frame of the harness): it
// starts after thirty seconds untouched at the main screen and not before, gives way at the first
// press without that press doing anything else, shows its banner, and leaves the profile, the
// game's memory of it and the real random sequence exactly as they were.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/client/attract_mode.h"
#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_state_manager.h"
#include "menus/menu_controler.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

struct Attract : ::testing::Test {
    std::unique_ptr<Harness> h;
    std::unique_ptr<AttractMode> attract;

    void SetUp() override {
        HarnessConfig config;
        // A profile that has seen play: the guide done, coins, stocks, a best score, a record.
        config.storeBackend =
            std::make_unique<MemoryBackend>(std::map<std::string, int>{{"profileInitialised", 1},
                                                                       {"firstTime", 0},
                                                                       {"howtoplay", 1},
                                                                       {"Coin", 4321},
                                                                       {"HiScore", 3},
                                                                       {"Item", 7},
                                                                       {"bestWave_1", 2}});
        attract.reset(); // before the harness whose services it may still stand in for
        h = std::make_unique<Harness>(std::move(config));
        attract = std::make_unique<AttractMode>(gameModule());
        ASSERT_TRUE(h->start(0));
        frame();
    }
    void frame() {
        attract->beforeFrame(h->engine());
        h->step();
    }
    void seconds(double s) {
        for (int f = 0; f < int(s * 60 + 0.5); ++f) frame();
    }
    void untilDemo() {
        seconds(AttractMode::kIdleSeconds + 0.1);
        ASSERT_TRUE(attract->demoRunning());
    }
    MemoryBackend& saved() { return static_cast<MemoryBackend&>(h->store().backend()); }
    void tapOn(const char* path) {
        Box r = h->find(path)->GetComponent<Widget>()->screenRect();
        h->tap(r.center.x, 1080 - r.center.y);
    }
    std::vector<std::string> attractEvents() {
        std::vector<std::string> out;
        for (auto& l : h->trace().ofKind("attract"))
            out.push_back(l["what"].get<std::string>() +
                          (l.contains("why") ? ":" + l["why"].get<std::string>() : ""));
        return out;
    }
    bool active(const char* path) {
        GameObject* o = h->find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(Attract, StartsAfterThirtySecondsUntouchedAtTheMainScreenAndNotBefore) {
    const std::function<void(Attract&)> presses[] = {
        [](Attract& t) { t.h->tap(960, 60); }, // the empty ground under the menu's buttons
        [](Attract& t) { t.h->key(Key::Left); },
    };
    for (const auto& press : presses) {
        seconds(AttractMode::kIdleSeconds - 1);
        EXPECT_FALSE(attract->demoRunning());
        press(*this);
        frame();
        seconds(AttractMode::kIdleSeconds - 0.5);
        EXPECT_FALSE(attract->demoRunning()) << "a press starts the wait again";
        EXPECT_EQ(h->engine().currentScene(), 0);
        seconds(1);
        ASSERT_TRUE(attract->demoRunning());
        EXPECT_EQ(h->engine().currentScene(), 1);
        EXPECT_TRUE(active("AttractBanner/Ribbon"));
        h->key(Key::Escape);
        frame();
        ASSERT_FALSE(attract->demoRunning());
    }
    // The demos show the roster in turn, from the carousel's fighter on.
    auto starts = h->trace().ofKind("attract");
    EXPECT_EQ(starts[0]["fighter"], 0);
    EXPECT_EQ(starts[2]["fighter"], 1);

    // A panel open keeps the menu as it is, however long it stays untouched.
    ASSERT_TRUE(h->click("Canvas/Main/Buttons/Shop"));
    seconds(AttractMode::kIdleSeconds * 2);
    EXPECT_FALSE(attract->demoRunning());
}

TEST_F(Attract, TheDemoLeavesTheProfileAndTheGamesMemoryOfItUntouched) {
    const std::map<std::string, int> before = saved().committed();
    const std::map<std::string, int> inMemory = h->store().values();
    const int commits = saved().commitCount(), coin = DataScript::coin, item = DataScript::item;
    const int highScore = DataScript::Instance->highScore;
    const GameState state = GameStateManager::Instance()->gameState;
    const size_t storeLines = h->trace().ofKind("store").size(), saves = h->trace().ofKind("save").size();

    untilDemo();
    const Random realRandom = h->random();
    seconds(40); // the bot fights: kills, drops picked up, throws
    ASSERT_GT(h->eventCount("kill"), 0);
    EXPECT_EQ(h->haptics().count, 0) << "nobody holds the pad or the phone: the demo's blows are not felt";
    ASSERT_TRUE(h->call("GameController", "GameOver")); // a defeat: the demo's game over saves
    seconds(2);
    ASSERT_EQ(GameStateManager::Instance()->gameState, GameState::GameOver);
    ASSERT_EQ(h->trace().ofKind("records").size(), 1u) << "the demo beat fighter 0's record";
    seconds(AttractMode::kGameOverSeconds);
    EXPECT_FALSE(attract->demoRunning());
    EXPECT_EQ(attractEvents().back(), "end:gameOver");
    EXPECT_EQ(h->engine().currentScene(), 0);
    frame(); // the menu's first frame done, the player's own services are back

    EXPECT_EQ(saved().committed(), before);
    EXPECT_EQ(saved().commitCount(), commits) << "no save at all";
    EXPECT_EQ(h->store().values(), inMemory);
    EXPECT_EQ(h->trace().ofKind("store").size(), storeLines);
    EXPECT_EQ(h->trace().ofKind("save").size(), saves);
    EXPECT_EQ(DataScript::coin, coin);
    EXPECT_EQ(DataScript::item, item);
    EXPECT_EQ(DataScript::Instance->highScore, highScore);
    EXPECT_EQ(GameStateManager::Instance()->gameState, state);
    EXPECT_EQ(h->engine().time.timeScale(), 1);
    EXPECT_EQ(h->engine().services().haptics, &h->haptics()) << "the player's pad shakes again";
    EXPECT_EQ(h->find("Canvas/Main/Wallet")->GetComponent<Text>()->text, "4321");
    // The real generator drew nothing for the demo: a match after it plays as it would have.
    Random a = realRandom, b = h->random();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST_F(Attract, TheFirstPressGivesTheMenuBackAndDoesNothingElse) {
    struct Case {
        const char* what;
        std::function<void(Attract&)> press;
        const char* why;
        bool pausesDemo; // the engine tells the match of a lost focus before anything else hears it
    };
    const Case cases[] = {
        // Where the menu's Play button will be, and on the demo's own pause button.
        {"a tap on Play's place", [](Attract& t) { t.h->tap(960, 1080 - 235); }, "end:input", false},
        {"a tap on the demo's pause", [](Attract& t) { t.tapOn("Canvas/Pause"); }, "end:input", false},
        {"the back key", [](Attract& t) { t.h->key(Key::Escape); }, "end:input", false},
        {"the focus lost", [](Attract& t) { t.h->setFocus(false); }, "end:focus", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        untilDemo();
        seconds(3);
        const size_t states = h->trace().ofKind("state").size();
        c.press(*this);
        frame();
        EXPECT_FALSE(attract->demoRunning());
        EXPECT_EQ(h->engine().currentScene(), 0) << "the menu is back at once";
        EXPECT_EQ(attractEvents().back(), c.why);
        h->setFocus(true);
        seconds(1);
        EXPECT_EQ(h->engine().currentScene(), 0) << "the press did not reach Play";
        EXPECT_FALSE(active("Canvas/ExitPanel")) << "nor the back key's exit question";
        if (!c.pausesDemo) EXPECT_EQ(h->trace().ofKind("state").size(), states) << "nor the demo's pause";
        EXPECT_NE(GameStateManager::Instance()->gameState, GameState::Paused);
        EXPECT_TRUE(MenuControler::instance && MenuControler::instance->showsOnlyMainScreen());
    }
}

TEST_F(Attract, TheBannerPulsesOverTheDemoAndGoesWithIt) {
    untilDemo();
    Text* words = h->find("AttractBanner/Ribbon")->GetComponent<Text>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, "TAP TO PLAY");
    float lowest = 1, highest = 0;
    for (int f = 0; f < 90; ++f) {
        frame();
        lowest = std::min(lowest, words->color.a);
        highest = std::max(highest, words->color.a);
    }
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 0.9f);
    h->tap(100, 100);
    frame();
    EXPECT_EQ(h->find("AttractBanner"), nullptr);
}

} // namespace
