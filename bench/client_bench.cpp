// The windowed game's own frame without a window: GameClient's update and paint into the shape
// batch (what the desktop and the browser run before their GL driver uploads it), with the text face
// baked, during the crowd scenario and a bot's match. Goal: no heap allocation per frame in steady
// state, counted for the whole client frame and for its update and its painting apart.
#include <benchmark/benchmark.h>

#include <chrono>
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

// One client as the desktop builds it, with in-memory services.
struct ClientRun {
    CapturingLog log;
    FixedClock clock{1798020000000};
    Random random{7};
    SettingsStore store;
    DirectoryResources resources{assetsFolder(), &log};
    RecordingAudio audio;
    RecordingUrlOpener urls;
    FakeWebRequest web;
    SoundCatalogue sounds;
    FontAtlas font;
    Services services;
    std::unique_ptr<GameClient> client;

    bool start(const ClientOptions& options) {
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
        client = std::make_unique<GameClient>(services, sounds);
        client->loadPictures();
        CapturingLog bakeLog;
        if (bakeGameFont(font, readFile(kRegularFontPath), readFile(kBoldFontPath), "bench", bakeLog))
            client->setFont(&font);
        client->setWindowSize(1920, 1080);
        std::string error;
        return client->start(options, error);
    }
};

void runClient(benchmark::State& state, const ClientOptions& options) {
    ClientRun run;
    if (!run.start(options)) {
        state.SkipWithError("the client did not start");
        return;
    }
    for (int i = 0; i < 120; ++i) run.client->frame(1.0 / 60.0); // past every Start and first growth
    long long frames = 0, updateAllocs = 0, paintAllocs = 0;
    double paintSeconds = 0;
    for (auto _ : state) {
        long long before = bench::allocations();
        run.client->update(1.0 / 60.0);
        long long updated = bench::allocations();
        const auto paintStart = std::chrono::steady_clock::now();
        run.client->paint();
        paintSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - paintStart).count();
        updateAllocs += updated - before;
        paintAllocs += bench::allocations() - updated;
        ++frames;
    }
    state.counters["allocs/frame"] = double(updateAllocs + paintAllocs) / double(frames);
    state.counters["update_allocs/frame"] = double(updateAllocs) / double(frames);
    state.counters["paint_allocs/frame"] = double(paintAllocs) / double(frames);
    state.counters["paint_us/frame"] = paintSeconds * 1e6 / double(frames);
    state.counters["shapes"] = double(run.client->batch().vertexCount() / 4);
}

void BM_ClientCrowd(benchmark::State& state) {
    ClientOptions options;
    options.scenario = "crowd";
    runClient(state, options);
}
BENCHMARK(BM_ClientCrowd)->Unit(benchmark::kMicrosecond);

void BM_ClientBotMatch(benchmark::State& state) {
    ClientOptions options;
    options.scene = 1;
    options.autoplay = true;
    runClient(state, options);
}
BENCHMARK(BM_ClientBotMatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
