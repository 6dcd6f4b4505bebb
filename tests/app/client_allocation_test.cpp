// A painted frame allocates nothing once play is steady: the client's own painting (scenery, reach
// marks, figures, effects, text) counted by a counting operator new through GameClient, as the
// desktop and the browser call it. This file is a program of its own (the counter replaces operator
// new for everything linked with it).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/client/font_loading.h"
#include "app/client/game_client.h"
#include "app/common/assets_folder.h"
#include "platform/native/directory_resources.h"
#include "platform/render/font_atlas.h"
#include "platform/sanitizers.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "presentation/sound/sound_catalogue.h"

using namespace engine;
using namespace game;

namespace {

std::vector<uint8_t> readFile(std::string_view path) {
    std::ifstream in{std::string(path), std::ios::binary};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PaintedFrames : ::testing::Test {
    CapturingLog log;
    FixedClock clock{1798020000000};
    Random random{5};
    SettingsStore store;
    DirectoryResources resources{assetsFolder(), &log};
    RecordingAudio audio;
    RecordingUrlOpener urls;
    FakeWebRequest web;
    SoundCatalogue sounds;
    FontAtlas font;
    Services services;
    std::unique_ptr<GameClient> client;

    void SetUp() override {
        std::vector<DataError> errors;
        sounds.load(resources, errors);
        services.log = &log;
        services.clock = &clock;
        services.random = &random;
        services.store = &store;
        services.resources = &resources;
        services.web = &web;
        services.urls = &urls;
        services.audio = &audio;
        CapturingLog bakeLog;
        // Without the system's font the texts are skipped; the rest is still counted.
        hasFont = bakeGameFont(font, readFile(kRegularFontPath), readFile(kBoldFontPath), "test", bakeLog);
    }
    // A fresh client as the desktop makes one, started as `options` ask.
    void start(const ClientOptions& options) {
        client.reset();
        client = std::make_unique<GameClient>(services, sounds);
        client->loadPictures();
        if (hasFont) client->setFont(&font);
        client->setWindowSize(1920, 1080);
        std::string error;
        ASSERT_TRUE(client->start(options, error)) << error;
    }
    bool hasFont = false;
};

TEST_F(PaintedFrames, AllocateNothingOnceTheFightIsRunning) {
    struct Case {
        const char* what;
        ClientOptions options;
    } cases[] = {
        {"the crowd", {.scenario = "crowd"}},
        {"the reach marks lit by an enemy", {.scenario = "reach_marker"}},
        {"a bot's match", {.scene = 1, .scenario = "", .autoplay = true}},
        {"every skill icon, HUD button and skill picture", {.scenario = "skill_gallery"}},
        {"every dash look in flight", {.scenario = "dash_gallery"}},
        {"slow motion's tint and edge", {.scenario = "slow_motion"}},
        {"a time-stop's freeze frame", {.scenario = "time_stop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.options);
        if (HasFatalFailure()) return;
        for (int i = 0; i < 120; ++i) client->frame(1.0 / 60); // the buffers reach their size
        long long allocations = 0;
        for (int i = 0; i < 120; ++i) {
            client->update(1.0 / 60);
            const long long before = bench::allocations();
            client->paint();
            allocations += bench::allocations() - before;
        }
        EXPECT_GT(client->batch().vertexCount(), 0u) << "nothing was painted";
        EXPECT_EQ(allocations, 0) << "heap allocations in 120 painted frames";
    }
}

// The client's update (the bot's look at the enemies, then the engine's frame) in the crowd, where
// nothing is made or destroyed once the fight runs. Sound is on: each sound is heard as in play.
TEST_F(PaintedFrames, UpdatesAllocateNothingInTheCrowd) {
#ifdef GAME_ASAN
    GTEST_SKIP() << "the sanitizer build frees each routine's frame at once, to catch late uses of it";
#endif
    // The recording fake keeps every clip's name; this one only counts, as a real device keeps none.
    struct CountingAudio : Audio {
        float clipLength(const std::string&) override { return 0.5f; }
        void play(const std::string&, float, Vec3) override { ++played; }
        int played = 0;
    } counting;
    services.audio = &counting;
    start({.scenario = "crowd"});
    if (HasFatalFailure()) return;
    // Every enemy has struck and been heard, and the kinds' routines (the lancers' bobbing among
    // them) have all run side by side, so their kept frames are there.
    for (int i = 0; i < 1200; ++i) client->frame(1.0 / 60);
    const int heardBefore = counting.played;
    const long long before = bench::allocations();
    for (int i = 0; i < 600; ++i) client->update(1.0 / 60);
    EXPECT_EQ(bench::allocations() - before, 0) << "heap allocations in 600 updates";
    EXPECT_GT(counting.played, heardBefore) << "no sound was played: the case counts nothing";
    client.reset(); // before the counting audio goes
}

} // namespace
