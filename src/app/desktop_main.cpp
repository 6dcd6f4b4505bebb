// The desktop game: a window, real services, the game as the player's start brings it up.
//
//   game [--scene N | --scenario NAME] [--seed S] [--autoplay] [--screenshot FILE --at T] [--stats] ...
//
// With --screenshot the run steps exact 1/60 s frames, so the same seed gives the same picture;
// at T seconds (default 2) the frame is saved and the game quits.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/client/client_args.h"
#include "app/client/font_loading.h"
#include "app/client/game_client.h"
#include "app/common/harness.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/backends/sdl/sdl_app.h"
#include "platform/engine.h"
#include "platform/native/curl_web_request.h"
#include "platform/native/directory_resources.h"
#include "platform/native/sqlite_store.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/settings_store.h"
#include "presentation/sound/sound_catalogue.h"
#include "presentation/sound/sound_synth.h"
#include "services/house_ad_network.h"

using namespace engine;

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1; // a stall (a dragged window, a debugger) is not a leap in time

using Steady = std::chrono::steady_clock;

double millisBetween(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv) {
    const Steady::time_point launched = Steady::now();
    game::ClientArgs args;
    std::string error;
    if (!game::parseClientArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
        std::cerr << "game: " << error << "\n" << game::clientUsage();
        return 2;
    }
    if (args.help) {
        std::cout << game::clientUsage();
        return 0;
    }

    StderrLog log;
    SystemClock clock;
    const uint64_t seed = args.seed ? *args.seed : uint64_t(nowMillis());
    Random random(seed);
    DirectoryResources resources(game::assetsFolder(), &log);

    auto store = std::make_unique<SettingsStore>(openProfileBackend(defaultProfilePath(), log), &log);

    game::SoundCatalogue sounds;
    std::vector<DataError> soundErrors;
    sounds.load(resources, soundErrors);

    SdlApp app;
    SdlAppConfig windowConfig;
    windowConfig.title = "One Finger Fighter";
    windowConfig.width = args.width;
    windowConfig.height = args.height;
    if (!app.open(windowConfig, log)) return 1;
    if (args.fullscreen) app.setFullscreen(true);
    GlRenderer renderer;
    if (!renderer.init(log)) return 1;
    // The text face, from the system's DejaVu Sans, baked beside the first frames so the window
    // shows at once (text appears a moment later); without the font the game runs on without text.
    // A screenshot run waits for it, so its pictures always have their text.
    struct BakedFont {
        FontAtlas atlas;
        bool ok = false;
        std::vector<std::string> logLines;
    };
    std::future<std::unique_ptr<BakedFont>> fontJob = std::async(std::launch::async, [] {
        const auto readFile = [](std::string_view path) {
            std::ifstream in{std::string(path), std::ios::binary};
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        auto baked = std::make_unique<BakedFont>();
        CapturingLog bakeLog;
        baked->ok = game::bakeGameFont(baked->atlas, readFile(game::kRegularFontPath), readFile(game::kBoldFontPath),
                                       "/usr/share/fonts/truetype/dejavu", bakeLog);
        baked->logLines = std::move(bakeLog.lines);
        return baked;
    });
    std::unique_ptr<BakedFont> font;

    // The clips are synthesised beside the first frames too (the menu plays nothing at once).
    OpenAlAudio audio(game::clipLengths(sounds), log);
    std::future<std::vector<OpenAlAudio::Clip>> clipJob;
    if (!audio.silent())
        clipJob = std::async(std::launch::async,
                             [&sounds] { return game::synthesiseClips(sounds, OpenAlAudio::kSampleRate); });
    CurlWebRequest web;
    SdlUrlOpener urls(log);
    game::HouseAdOptions adOptions;
    adOptions.fill = args.ads.fill;
    adOptions.delay = args.ads.delay;
    adOptions.fail = args.ads.fail;
    // Its own generator, seeded from the run's, so its draws never shift the game's.
    game::HouseAdNetwork ads(adOptions, seed * 7919 + 17);

    Services services;
    services.log = &log;
    services.clock = &clock;
    services.random = &random;
    services.store = store.get();
    services.resources = &resources;
    services.web = &web;
    services.urls = &urls;
    services.ads = &ads;
    services.audio = &audio;

    auto client = std::make_unique<game::GameClient>(services, sounds);
    client->addDataErrors(soundErrors);
    client->loadPictures();
    client->collectStats(args.stats);
    client->setWindowSize(app.drawableWidth(), app.drawableHeight());
    game::ClientOptions start;
    start.scene = args.scene;
    start.scenario = args.scenario;
    start.autoplay = args.autoplay;
    if (!client->start(start, error)) {
        std::cerr << "game: " << error << "\n";
        return 1;
    }
    app.onPointer = [&](float x, float y) { client->pointerPressed(x, y); };
    app.onFocusLost = [&] { client->pauseForLostFocus(); };

    Engine& e = client->engine();
    const bool shooting = !args.screenshot.empty();
    const double limit = shooting ? args.at : (args.seconds ? *args.seconds : 0);
    const double startTime = e.time.unscaledTime;
    int status = 0;
    bool first = true;
    auto takeFont = [&] {
        font = fontJob.get();
        for (const std::string& line : font->logLines)
            log.write(line);
        if (!font->ok) return;
        renderer.setAtlas(font->atlas);
        client->setFont(&font->atlas);
    };
    if (shooting) takeFont();
    auto ready = [](auto& job) { return job.valid() && job.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    app.frameSeconds();
    Steady::time_point lastFrame = Steady::now();
    while (!client->quitRequested()) {
        if (ready(fontJob)) takeFont();
        if (ready(clipJob)) audio.addClips(clipJob.get());
        if (!app.pumpEvents(e.input)) break;
        client->setWindowSize(app.drawableWidth(), app.drawableHeight());
        double dt = shooting ? kFixedFrame : std::min(app.frameSeconds(), kLongestFrame);
        client->frame(dt);
        Steady::time_point drawStart = Steady::now();
        renderer.draw(client->batch(), client->viewport(), app.drawableWidth(), app.drawableHeight());
        double drawMillis = millisBetween(drawStart, Steady::now());
        bool done = limit > 0 && e.time.unscaledTime - startTime >= limit - 1e-9;
        if (done && shooting) {
            if (renderer.saveScreenshot(args.screenshot, app.drawableWidth(), app.drawableHeight(), log))
                std::cout << "screenshot: " << args.screenshot << " (" << app.drawableWidth() << "x"
                          << app.drawableHeight() << ", " << client->batch().vertexCount() / 4 << " shapes)\n";
            else
                status = 1;
        }
        app.present();
        Steady::time_point now = Steady::now();
        if (first) {
            client->stats().startupDone(millisBetween(launched, now));
            first = false;
        } else {
            client->frameDrawn(drawMillis, millisBetween(lastFrame, now));
        }
        lastFrame = now;
        if (done) break;
        if (client->botFinished()) break;
    }
    if (args.stats) std::cout << client->stats().report();

    // The game's teardown may still play sounds: the services outlive it.
    client.reset();
    return status;
}
