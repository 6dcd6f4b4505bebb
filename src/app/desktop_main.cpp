// The desktop game: a window, real services, the game as the player's start brings it up.
//
//   game [--scene N] [--seed S] [--seconds T] [--screenshot FILE] [--autoplay]
//
// With --screenshot the run steps exact 1/60 s frames, so the same seed gives the same picture;
// after T seconds (default 2) the frame is saved and the game quits.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/game_module.h"
#include "app/common/harness.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "platform/backends/sdl/gl_renderer.h"
#include "platform/backends/sdl/openal_audio.h"
#include "platform/backends/sdl/sdl_app.h"
#include "platform/engine.h"
#include "platform/native/curl_web_request.h"
#include "platform/native/directory_resources.h"
#include "platform/native/sqlite_store.h"
#include "platform/render/shape_batch.h"
#include "platform/settings_store.h"
#include "presentation/scene_painter.h"
#include "presentation/sound_catalogue.h"
#include "services/house_ad_network.h"

using namespace engine;

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1; // a stall (a dragged window, a debugger) is not a leap in time
constexpr double kDefaultShotSeconds = 2;

struct Options {
    int scene = 0;
    std::optional<uint64_t> seed;
    std::optional<double> seconds;
    std::string screenshot;
    bool autoplay = false;
};

const char* kUsage = "usage: game [--scene N] [--seed S] [--seconds T] [--screenshot FILE] [--autoplay]\n";

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (arg == "--scene") {
                if (!value(v)) return false;
                size_t used = 0;
                o.scene = std::stoi(v, &used);
                if (used != v.size() || o.scene < 0) throw std::invalid_argument(v);
            } else if (arg == "--seed") {
                if (!value(v)) return false;
                size_t used = 0;
                o.seed = std::stoull(v, &used);
                if (used != v.size()) throw std::invalid_argument(v);
            } else if (arg == "--seconds") {
                if (!value(v)) return false;
                size_t used = 0;
                double s = std::stod(v, &used);
                if (used != v.size() || !(s > 0)) throw std::invalid_argument(v);
                o.seconds = s;
            } else if (arg == "--screenshot") {
                if (!value(o.screenshot)) return false;
            } else if (arg == "--autoplay") {
                o.autoplay = true;
            } else {
                error = "unknown flag \"" + arg + "\"";
                return false;
            }
        } catch (const std::exception&) {
            error = arg + ": not a usable value \"" + v + "\"";
            return false;
        }
    }
    return true;
}

int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "game: " << error << "\n" << kUsage;
        return 2;
    }

    const game::GameModule& module = game::gameModule();
    if (module.registerTypes) module.registerTypes();

    StderrLog log;
    SystemClock clock;
    const uint64_t seed = options.seed ? *options.seed : uint64_t(nowMillis());
    Random random(seed);
    DirectoryResources resources(game::assetsFolder(), &log);

    std::unique_ptr<SettingsStore> store;
    if (std::string path = defaultProfilePath(); !path.empty()) {
        if (auto backend = openSqliteBackend(path, log))
            store = std::make_unique<SettingsStore>(std::move(backend), &log);
    }
    if (!store) {
        log.write("profile: none can be kept on disk; this run's progress lives in memory only");
        store = std::make_unique<SettingsStore>();
    }

    game::SoundCatalogue sounds;
    std::vector<DataError> soundErrors;
    sounds.load(resources, soundErrors);

    SdlApp app;
    SdlAppConfig windowConfig;
    windowConfig.title = "One Finger Fighter";
    if (!app.open(windowConfig, log)) return 1;
    GlRenderer renderer;
    if (!renderer.init(log)) return 1;

    OpenAlAudio audio(sounds, log);
    CurlWebRequest web;
    SdlUrlOpener urls(log);
    // Its own generator, seeded from the run's, so its draws never shift the game's.
    game::HouseAdNetwork ads({}, seed * 7919 + 17);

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

    game::GameStateManager::ResetForNewRun();
    auto engine = std::make_unique<Engine>(services);
    Engine& e = *engine;
    for (const DataError& d : soundErrors)
        e.reportDataError(d);
    e.assets().catalogue.clips = sounds.names();
    for (const auto& [number, name] : module.scenes)
        e.registerScene(number, name);
    e.input.setScreenSize(app.drawableWidth(), app.drawableHeight());

    // The player's start: the menu for one frame, so its managers exist, then the scene asked for.
    bool started = e.loadSceneNow(0);
    if (started && options.scene != 0) {
        e.frame(kFixedFrame);
        started = e.loadSceneNow(options.scene);
    }
    if (!started) {
        for (const DataError& d : e.dataErrors())
            std::cerr << d.toString() << "\n";
        std::cerr << "game: scene " << options.scene << " cannot be started\n";
        return 1;
    }

    std::unique_ptr<game::Bot> bot = options.autoplay && module.makeBot ? module.makeBot(e) : nullptr;
    if (options.autoplay && !bot) log.write("--autoplay: this build has no bot; play it yourself");

    app.onFocusLost = [] {
        // Leaving the window mid-match pauses it, as a phone's home button would.
        if (game::GameStateManager::Instance()->gameState == game::GameState::Playing &&
            game::GameController::Instance)
            game::GameController::Instance->Pause();
    };

    const bool shooting = !options.screenshot.empty();
    const double limit = options.seconds ? *options.seconds : (shooting ? kDefaultShotSeconds : 0);
    const double startTime = e.time.unscaledTime;
    ShapeBatch batch;
    int status = 0;
    app.frameSeconds();
    while (!e.quitRequested()) {
        if (!app.pumpEvents(e.input)) break;
        if (bot) bot->think(e);
        double dt = shooting ? kFixedFrame : std::min(app.frameSeconds(), kLongestFrame);
        e.frame(dt);
        game::paintScene(e, batch);
        renderer.draw(batch, app.drawableWidth(), app.drawableHeight());
        bool done = limit > 0 && e.time.unscaledTime - startTime >= limit - 1e-9;
        if (done && shooting) {
            if (renderer.saveScreenshot(options.screenshot, app.drawableWidth(), app.drawableHeight(), log))
                std::cout << "screenshot: " << options.screenshot << " (" << app.drawableWidth() << "x"
                          << app.drawableHeight() << ", " << batch.vertexCount() / 4 << " shapes)\n";
            else
                status = 1;
        }
        app.present();
        if (done) break;
        if (bot && module.finished && module.finished(e)) break;
    }

    // The engine's teardown may still play sounds: the services outlive it.
    engine.reset();
    return status;
}
