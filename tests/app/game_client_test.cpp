// The windowed game's shared loop: the picture's shape inside any window, presses on the bars,
// the safe area handed to the HUD, and leaving the window mid-match.
#include <gtest/gtest.h>

#include "app/client/client_args.h"
#include "app/client/game_client.h"
#include "app/common/harness.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "platform/native/directory_resources.h"
#include "platform/render/viewport.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "presentation/sound/sound_catalogue.h"

using namespace engine;
using namespace game;

namespace {

TEST(Viewport, KeepsSixteenNinthsToTwentyOneNinthsAndBarsTheRest) {
    struct Case {
        int w, h;
        Viewport want;
    } cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},   // 16:9: the whole window
        {2520, 1080, {0, 0, 2520, 1080}},   // 21:9: wider, more battlefield
        {3440, 1080, {460, 0, 2520, 1080}}, // wider than 21:9: bars left and right
        {1440, 1080, {0, 135, 1440, 810}},  // 4:3: bars above and below
        {1080, 1920, {0, 656, 1080, 608}},  // portrait
        {0, 0, {0, 0, 1, 1}},               // a minimised window
    };
    for (const Case& c : cases) {
        Viewport v = fitGameViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.want.height) << c.w << "x" << c.h;
    }
}

struct Client : ::testing::Test {
    StderrLog log;
    FixedClock clock{1798020000000};
    Random random{3};
    SettingsStore store;
    std::unique_ptr<Resources> resources = std::make_unique<DirectoryResources>(assetsFolder(), &log);
    RecordingAudio audio;
    RecordingUrlOpener urls;
    FakeWebRequest web;
    SoundCatalogue sounds;
    Services services;
    std::unique_ptr<GameClient> client;

    void SetUp() override {
        std::vector<DataError> errors;
        sounds.load(*resources, errors);
        services.log = &log;
        services.clock = &clock;
        services.random = &random;
        services.store = &store;
        services.resources = resources.get();
        services.web = &web;
        services.urls = &urls;
        services.audio = &audio;
        client = std::make_unique<GameClient>(services, sounds);
        client->addDataErrors(errors);
        client->loadPictures();
    }
    void start(int scene) {
        ClientOptions options;
        options.scene = scene;
        std::string error;
        ASSERT_TRUE(client->start(options, error)) << error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) client->frame(1.0 / 60);
    }
};

TEST_F(Client, PressesOnTheBarsAreDroppedAndThePictureGetsItsOwnPixels) {
    start(0);
    client->setWindowSize(1440, 1080); // 4:3: 135 px bars above and below
    Engine& e = client->engine();
    EXPECT_EQ(e.input.screenWidth(), 1440);
    EXPECT_EQ(e.input.screenHeight(), 810);
    client->pointerPressed(700, 60); // on the top bar
    EXPECT_FALSE(e.input.pointerDown());
    client->pointerPressed(700, 135 + 10); // 10 px into the picture from its top
    ASSERT_TRUE(e.input.pointerDown());
    EXPECT_FLOAT_EQ(e.input.pointerPosition().x, 700);
    EXPECT_FLOAT_EQ(e.input.pointerPosition().y, 800); // the game reads from the bottom left
}

TEST_F(Client, TheHudKeepsClearOfTheNotchButNotOfTheBars) {
    start(0);
    client->setWindowSize(2400, 1080); // 20:9, no bars
    client->setSafeInsets(90, 30, 0, 20);
    Box safe = client->engine().input.safeArea();
    EXPECT_FLOAT_EQ(safe.minX(), 90);
    EXPECT_FLOAT_EQ(safe.maxX(), 2370);
    EXPECT_FLOAT_EQ(safe.minY(), 20);
    // A corner-anchored widget moves with the safe area; a full-screen one still covers everything.
    Widget* wallet = client->engine().find("Canvas/Main/Wallet")->GetComponent<Widget>();
    EXPECT_GT(wallet->screenRect().minX(), 90);
    client->setWindowSize(3440, 1080); // now 460 px bars at each side swallow the insets
    safe = client->engine().input.safeArea();
    EXPECT_FLOAT_EQ(safe.minX(), 0);
    EXPECT_FLOAT_EQ(safe.maxX(), 2520);
}

TEST_F(Client, LeavingTheWindowPausesAMatchAndNothingResumesIt) {
    start(1);
    client->setWindowSize(1920, 1080);
    frames(30);
    ASSERT_EQ(GameStateManager::Instance()->gameState, GameState::Playing);
    client->setFocus(false);
    frames(120);
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::Paused);
    EXPECT_TRUE(client->engine().find("Canvas/PausePanel")->activeInHierarchy());
    client->setFocus(false); // a second loss changes nothing
    client->setFocus(true);  // and coming back does not resume
    frames(60);
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::Paused);
    EXPECT_GT(client->batch().vertexCount(), 0u) << "the paused match is still drawn";
}

// A backend stamps each event with its arrival while it feeds it; the client times the presses the
// frame handled once the backend says the frame is on the screen. Unstamped presses (a script's,
// the bot's) and the frames after a press add nothing.
TEST_F(Client, StampedPressesAreTimedFromTheirArrivalToTheFrameThatShowedThem) {
    start(1);
    client->setWindowSize(1920, 1080);
    client->collectStats(true);
    frames(30);
    Input& input = client->engine().input;
    client->framePresented(10.000);

    input.setEventArrival(10.004);
    client->pointerPressed(1400, 300);
    input.setEventArrival(10.006);
    input.pressKey(Key::Left);
    input.setEventArrival(-1);
    input.pressKey(Key::Right); // as the bot presses: no arrival
    frames(1);
    client->framePresented(10.016);
    TapLatency& taps = client->stats().taps();
    ASSERT_EQ(taps.taps(), 2u);
    EXPECT_NEAR(taps.medianMillis(), 12, 1e-6);
    EXPECT_NEAR(taps.p99Millis(), 12, 1e-6);
    EXPECT_DOUBLE_EQ(taps.nextFrameShare(), 1);

    frames(1); // nothing pressed: the last frame's presses are not counted again
    client->framePresented(10.033);
    EXPECT_EQ(taps.taps(), 2u);

    // A press that came while the frame before was still on its way to the screen missed it.
    input.setEventArrival(10.030);
    input.pressKey(Key::Left);
    input.setEventArrival(-1);
    frames(1);
    client->framePresented(10.050);
    ASSERT_EQ(taps.taps(), 3u);
    EXPECT_NEAR(taps.p99Millis(), 20, 1e-6);
    EXPECT_NEAR(taps.nextFrameShare(), 2.0 / 3, 1e-9);

    client->collectStats(false); // a frame of play without --stats keeps nothing
    input.setEventArrival(10.060);
    input.pressKey(Key::Left);
    frames(1);
    client->framePresented(10.066);
    EXPECT_EQ(taps.taps(), 3u);
}

TEST(ClientArgs, ReadsTheWindowedOptionsAndNamesWhatIsWrong) {
    ClientArgs a;
    std::string error;
    ASSERT_TRUE(parseClientArgs({"--scenario", "last_blow", "--seed", "7", "--autoplay", "--screenshot",
                                 "x.png", "--at", "3.5", "--stats", "--window", "2100x900"},
                                a, error))
        << error;
    EXPECT_EQ(a.scenario, "last_blow");
    EXPECT_EQ(*a.seed, 7u);
    EXPECT_TRUE(a.autoplay && a.stats);
    EXPECT_EQ(a.screenshot, "x.png");
    EXPECT_DOUBLE_EQ(*a.at, 3.5);
    EXPECT_EQ(a.width, 2100);
    EXPECT_EQ(a.height, 900);

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--at", "0"}, "--at"},
        {{"--window", "big"}, "--window"},
        {{"--seed"}, "needs a value"},
        {{"--ads", "fill=2"}, "fill"},
        {{"--fly"}, "unknown flag"},
        {{"--fighter", "-1"}, "--fighter: expected a fighter id (a whole number from 0)"},
        {{"--profile", ""}, "--profile: expected a file path"},
        {{"--script", ""}, "--script: expected a file name"},
        // True contradictions, each named.
        {{"--scene", "1", "--scenario", "crowd"}, "--scene and --scenario"},
        {{"--at", "3"}, "--at says when to take a --screenshot"},
        {{"--screenshot", "x.png", "--at", "3", "--seconds", "1"},
         "--at 3 is after the run ends (--seconds 1)"},
    };
    for (const Bad& b : bad) {
        ClientArgs out;
        error.clear();
        EXPECT_FALSE(parseClientArgs(b.args, out, error)) << b.args[0];
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

// Every combination the usage line allows is taken and means what it says: when the picture is
// taken, when the run ends, and which runs keep the player's profile out of it.
TEST(ClientArgs, FlagsCombineAsTheUsageLineShows) {
    struct Case {
        std::vector<std::string> args;
        double shotAt, endAt;
        bool throwAwayProfile;
    } cases[] = {
        {{}, 0, 0, false},
        {{"--autoplay", "--fighter", "3"}, 0, 0, false},
        {{"--screenshot", "x.png"}, 2, 2, true},
        {{"--screenshot", "x.png", "--seconds", "1"}, 1, 1, true},
        {{"--screenshot", "x.png", "--at", "1", "--seconds", "3"}, 1, 3, true},
        {{"--screenshot", "x.png", "--at", "4"}, 4, 4, true},
        {{"--seconds", "5", "--stats", "--verbose"}, 0, 5, true},
        {{"--seconds", "5", "--profile", "p.db"}, 0, 5, false},
        {{"--screenshot", "x.png", "--profile", "p.db", "--scenario", "crowd"}, 2, 2, false},
        {{"--fullscreen", "--window", "800x600", "--scene", "1"}, 0, 0, false},
        {{"--script", "taps.jsonl", "--stats"}, 0, 0, true},
    };
    for (const Case& c : cases) {
        ClientArgs a;
        std::string error;
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        ASSERT_TRUE(parseClientArgs(c.args, a, error)) << shown << ": " << error;
        EXPECT_DOUBLE_EQ(screenshotSeconds(a), c.shotAt) << shown;
        EXPECT_DOUBLE_EQ(runSeconds(a), c.endAt) << shown;
        EXPECT_EQ(keepsThrowAwayProfile(a), c.throwAwayProfile) << shown;
    }
}

} // namespace
