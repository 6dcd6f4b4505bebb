// The desktop game: a window, real services, the game as the player's start brings it up.
//
//   game [--scene N | --scenario NAME] [--seed S] [--fighter ID] [--autoplay] [--profile PATH]
//        [--screenshot FILE [--at T]] [--seconds T] [--stats] [--script FILE] [--verbose] ...
//
// With --screenshot the run steps exact 1/60 s frames, so the same seed gives the same picture;
// at T seconds (default: --seconds, else 2) the frame is saved, and the game quits then or at
// --seconds. Runs for a picture or a set time keep a throw-away profile unless --profile names one.
#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "app/client/poll_pacer.h"
#include "app/common/assets_folder.h"
#include "app/common/run_checks.h"
#include "app/common/script.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/backends/sdl/sdl_app.h"
#include "platform/backends/sdl/sdl_event_injector.h"
#include "platform/engine.h"
#include "platform/native/curl_web_request.h"
#include "platform/native/directory_resources.h"
#include "platform/native/sqlite_store.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/sanitizers.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "presentation/sound/music_render.h"
#include "presentation/sound/sound_catalogue.h"
#include "presentation/sound/sound_synth.h"
#include "services/game_service.h"
#include "services/house_ad_network.h"

#ifdef GAME_ASAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1; // a stall (a dragged window, a debugger) is not a leap in time
constexpr int kBadArguments = 2, kCannotRun = 1;

using Steady = std::chrono::steady_clock;

double millisBetween(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The game's debug log (what its components note as they run) reaches the console only with
// --verbose: a player's terminal is not the place for it. What a player needs to know (no sound
// device, a damaged profile set aside) goes to the console log directly.
class DebugLog : public Log {
public:
    DebugLog(Log& console, bool shown) : console_(console), shown_(shown) {}
    void write(const std::string& text) override {
        if (shown_) console_.write(text);
    }

private:
    Log& console_;
    bool shown_;
};

// The text face: the atlas the build baked, loaded at once so the first frame has its text. Without
// it (a missing or damaged file) DejaVu Sans is baked beside the first frames, text appearing a
// moment later; without the font either the game runs on without text.
struct BakedFont {
    FontAtlas atlas;
    bool ok = false;
    std::vector<std::string> logLines;
};

std::vector<uint8_t> readFile(std::string_view path) {
    std::ifstream in{std::string(path), std::ios::binary};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::future<std::unique_ptr<BakedFont>> startBakingFont() {
    auto loaded = std::make_unique<BakedFont>();
    CapturingLog loadLog;
    const std::string_view atlasPath = GAME_FONT_ATLAS;
    if (game::loadGameFont(loaded->atlas, readFile(atlasPath), atlasPath.empty() ? "this build" : atlasPath,
                           "baking DejaVu Sans instead", loadLog)) {
        loaded->ok = true;
        std::promise<std::unique_ptr<BakedFont>> done;
        done.set_value(std::move(loaded));
        return done.get_future();
    }
    return std::async(std::launch::async, [lines = std::move(loadLog.lines)] {
        auto baked = std::make_unique<BakedFont>();
        CapturingLog bakeLog;
        baked->ok =
            game::bakeGameFont(baked->atlas, readFile(game::kRegularFontPath), readFile(game::kBoldFontPath),
                               "/usr/share/fonts/truetype/dejavu", bakeLog);
        baked->logLines = lines;
        baked->logLines.insert(baked->logLines.end(), bakeLog.lines.begin(), bakeLog.lines.end());
        return baked;
    });
}

template <typename Job> bool ready(Job& job) {
    return job.valid() && job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The profile: the file --profile names, a throw-away one for runs that are tools rather than
// play, else the player's own. False (exit 2) when --profile names a place no profile can be.
bool openProfile(const game::ClientArgs& args, Log& log, std::unique_ptr<SettingsStore>& store,
                 std::string& error) {
    if (!args.profile.empty()) {
        if (!game::checkWritablePath("--profile", args.profile, true, error)) return false;
        auto backend = openSqliteBackend(args.profile, log);
        if (!backend)
            return error = "--profile: no profile can be opened at " + engine::quotedText(args.profile),
                   false;
        store = std::make_unique<SettingsStore>(std::move(backend), &log);
        return true;
    }
    if (game::keepsThrowAwayProfile(args)) {
        store = std::make_unique<SettingsStore>();
        return true;
    }
    // Where the file cannot be kept or written the game plays on in memory and the menu says so.
    store = std::make_unique<SettingsStore>(openProfileBackend(defaultProfilePath(), log), &log);
    return true;
}

// --fighter picks the next match's fighter as the roster does; the bot cannot buy a locked one.
bool chooseFighter(const game::ClientArgs& args, SettingsStore& store, std::string& error) {
    if (!args.fighter) return true;
    const bool botAtTheMenu = args.autoplay && args.scenario.empty() && args.scene == 0;
    if (botAtTheMenu) {
        error =
            game::lockedFighterForBot(game::gameModule(), store, args.fighter,
                                      "unlock it at the menu first, or start in the match with --scene 1");
        if (!error.empty()) return false;
    }
    store.setInt("currentId", *args.fighter);
    return true;
}

// A --script for the window: its taps (placed as on game_headless's 1920x1080 screen, scaled to the
// window), keys and quit arrive as window events at their times after the first frame. Other lines
// act on the game directly, which is game_headless's work, and are refused by line.
bool loadWindowScript(const std::string& path, std::vector<InjectedEvent>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "--script: cannot read " + engine::quotedText(path), false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<game::ScriptAction> actions;
    if (!game::parseScript(path, text, actions, error)) return false;
    using Kind = game::ScriptAction::Kind;
    for (const game::ScriptAction& a : actions) {
        InjectedEvent e;
        e.at = a.at;
        if (a.kind == Kind::Tap)
            e.kind = InjectedEvent::Kind::Press, e.x = a.x / 1920.0f, e.y = a.y / 1080.0f;
        else if (a.kind == Kind::Key)
            e.kind = InjectedEvent::Kind::Key, e.key = a.key;
        else if (a.kind == Kind::Quit)
            e.kind = InjectedEvent::Kind::Quit;
        else
            return error = path + " line " + std::to_string(a.line) +
                           ": the window plays tap, key and quit lines; game_headless plays the rest",
                   false;
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const InjectedEvent& a, const InjectedEvent& b) { return a.at < b.at; });
    return true;
}

// Everything a desktop run holds, made in the order the steps below need it.
class DesktopGame {
public:
    DesktopGame(const game::ClientArgs& args, Steady::time_point launched)
        : args_(args), launched_(launched), debugLog_(console_, args.verbose),
          seed_(args.seed ? *args.seed : uint64_t(nowMillis())), random_(seed_),
          resources_(game::assetsFolder(), &console_), urls_(console_) {}

    // The game goes first, in the order the members would go. Under the sanitizers the leak check
    // runs then, before SDL closes the window: closing unloads the GL driver, libGL and X11, and what
    // they still hold from their own globals would read as leaks with no code left to name them by.
    ~DesktopGame() {
        client_.reset();
        ads_.reset();
        audio_.reset();
        font_.reset();
#ifdef GAME_ASAN
        __lsan_do_leak_check();
#endif
    }

    // False with `error` set when an argument cannot be taken (exit 2).
    bool takeProfile(std::string& error) {
        error = game::fighterOutsideRoster(game::gameModule(), resources_, args_.fighter);
        return error.empty() && (args_.script.empty() || loadWindowScript(args_.script, scripted_, error)) &&
               openProfile(args_, console_, store_, error) && chooseFighter(args_, *store_, error);
    }

    bool openWindow() {
        SdlAppConfig windowConfig;
        windowConfig.title = "One Finger Fighter";
        windowConfig.width = args_.width;
        windowConfig.height = args_.height;
        if (!app_.open(windowConfig, console_)) return false;
        if (args_.fullscreen) app_.setFullscreen(true);
        return renderer_.init(console_);
    }

    // The sound catalogue, which answers the clips' lengths from the start; the audio device and the
    // clips themselves come after the first frame (startBackgroundWork).
    void openAudio() {
        sounds_.load(resources_, soundErrors_);
        audio_ = std::make_unique<OpenAlAudio>(game::clipLengths(sounds_), console_,
                                               OpenAlAudio::Device::OpenLater);
    }

    // The audio device, the clips (and a font the build's atlas could not give) wait for the frames
    // that follow the first (the menu plays nothing at once and no clip is made before then), so the
    // first frame has the machine to itself. Asking again changes nothing.
    void startBackgroundWork() {
        audio_->open();
        if (!fontJob_.valid() && !font_) fontJob_ = startBakingFont();
        if (!clipJob_.valid() && !clipsAsked_ && !audio_->silent()) {
            clipsAsked_ = true;
            clipJob_ = std::async(std::launch::async, [this] {
                return game::synthesiseClips(sounds_, OpenAlAudio::kSampleRate);
            });
            // The music beside them, on a job of its own: the effects are wanted sooner. Its faults
            // are the MusicDirector's to report; here a broken track is simply not made.
            std::string musicText;
            resources_.read(game::MusicBook::kResource, musicText);
            musicJob_ = std::async(std::launch::async, [text = std::move(musicText)] {
                game::MusicBook book;
                std::vector<DataError> ignored;
                book.parse(game::MusicBook::kResource, text, ignored);
                return game::renderMusic(book, game::kMusicSampleRate);
            });
        }
    }

    bool startGame(std::string& error) {
        makeServices();
        client_ = std::make_unique<game::GameClient>(services_, sounds_);
        client_->addDataErrors(soundErrors_);
        client_->loadPictures();
        client_->collectStats(args_.stats);
        if (args_.stats) client_->stats().measureTaps();
        client_->setWindowSize(app_.drawableWidth(), app_.drawableHeight());
        game::ClientOptions start;
        start.scene = args_.scene;
        start.scenario = args_.scenario;
        start.autoplay = args_.autoplay;
        if (!client_->start(start, error)) return false;
        app_.onPointer = [this](float x, float y) { client_->pointerPressed(x, y); };
        app_.onFocusLost = [this] { client_->setFocus(false); };
        return true;
    }

    // Frames until the window closes, the game quits, the time is up or the bot's match is over.
    int run() {
        Engine& e = client_->engine();
        const double shotAt = game::screenshotSeconds(args_), endAt = game::runSeconds(args_);
        const double startTime = e.time.unscaledTime;
        const bool fixedFrames = shotAt > 0; // the same seed gives the same picture
        // The build's atlas loads at once, so the first frame has its text; the fallback bake (no
        // atlas) runs beside the frames, except that a screenshot waits for it.
        fontJob_ = startBakingFont();
        if (fixedFrames || ready(fontJob_)) takeFont();
        bool shot = false, first = true;
        app_.frameSeconds();
        Steady::time_point lastFrame = Steady::now();
        // Input is read as late before the refresh as the frame allows (pictures wait for nothing).
        game::PollPacer pacer(fixedFrames ? 0 : app_.refreshSeconds());
        std::size_t pacedFrames = 0, frames = 0;
        while (!client_->quitRequested()) {
            takeFinishedWork();
            app_.waitUntil(pacer.nextPollAt());
            const double polledAt = SdlApp::clockSeconds();
            if (!app_.pumpEvents(e.input)) break;
            client_->setWindowSize(app_.drawableWidth(), app_.drawableHeight());
            client_->frame(fixedFrames ? kFixedFrame : std::min(app_.frameSeconds(), kLongestFrame));
            const Steady::time_point drawStart = Steady::now();
            renderer_.draw(client_->batch(), client_->viewport(), app_.drawableWidth(),
                           app_.drawableHeight());
            const double drawMillis = millisBetween(drawStart, Steady::now());
            const double played = e.time.unscaledTime - startTime;
            if (fixedFrames && !shot && played >= shotAt - 1e-9) {
                shot = true;
                if (!saveScreenshot()) status_ = kCannotRun;
            }
            ++frames;
            if (pacer.pacing()) ++pacedFrames;
            const SdlApp::FrameShown shown = app_.present();
            pacer.framePresented(polledAt, shown.drawn, shown.shown);
            client_->framePresented(shown.shown);
            const Steady::time_point now = Steady::now();
            if (first) {
                client_->stats().startupDone(millisBetween(launched_, now));
                startBackgroundWork();
                if (!scripted_.empty()) injector_.start(std::move(scripted_));
            } else
                client_->frameDrawn(drawMillis, millisBetween(lastFrame, now));
            first = false;
            lastFrame = now;
            if (endAt > 0 && played >= endAt - 1e-9) break;
            if (client_->botFinished()) {
                // Said on the console so that a script can tell a finished run from a cut one.
                std::cout << "autoplay: finished in scene " << e.currentScene() << " after "
                          << std::lround(played) << " s\n";
                break;
            }
        }
        if (args_.stats) {
            std::cout << client_->stats().report();
            std::cout << "input read: as late before the refresh as the frame allows in " << pacedFrames
                      << " of " << frames << " frames, at once in the rest\n";
        }
        injector_.stop();
        // The game's teardown may still play sounds: the services outlive it.
        client_.reset();
        return status_;
    }

private:
    void makeServices() {
        adOptions_.fill = args_.ads.fill;
        adOptions_.delay = args_.ads.delay;
        adOptions_.fail = args_.ads.fail;
        // Its own generator, seeded from the run's, so its draws never shift the game's.
        ads_ = std::make_unique<game::HouseAdNetwork>(adOptions_, seed_ * 7919 + 17);
        services_.log = &debugLog_;
        services_.clock = &clock_;
        services_.random = &random_;
        services_.store = store_.get();
        services_.resources = &resources_;
        services_.web = &web_;
        // Our requests can wait seconds for the network: the connection probe gets a thread.
        game::GameService::launchProbe = game::GameService::threadLauncher();
        services_.urls = &urls_;
        services_.ads = ads_.get();
        services_.audio = audio_.get();
        services_.haptics = app_.haptics();
    }

    void takeFont() {
        font_ = fontJob_.get();
        for (const std::string& line : font_->logLines) console_.write(line);
        if (!font_->ok) return;
        renderer_.setAtlas(font_->atlas);
        client_->setFont(&font_->atlas);
    }

    void takeFinishedWork() {
        if (ready(fontJob_)) takeFont();
        if (ready(clipJob_)) audio_->addClips(clipJob_.get());
        if (ready(musicJob_)) audio_->addMusic(musicJob_.get());
    }

    bool saveScreenshot() {
        const int w = app_.drawableWidth(), h = app_.drawableHeight();
        if (!renderer_.saveScreenshot(args_.screenshot, w, h, console_)) return false;
        std::cout << "screenshot: " << args_.screenshot << " (" << w << "x" << h << ", "
                  << client_->batch().vertexCount() / 4 << " shapes)\n";
        return true;
    }

    const game::ClientArgs& args_;
    const Steady::time_point launched_;
    StderrLog console_;
    DebugLog debugLog_;
    SystemClock clock_;
    const uint64_t seed_;
    Random random_;
    DirectoryResources resources_;
    std::unique_ptr<SettingsStore> store_;
    game::SoundCatalogue sounds_;
    std::vector<DataError> soundErrors_;
    SdlApp app_;
    std::vector<InjectedEvent> scripted_;
    SdlEventInjector injector_;
    GlRenderer renderer_;
    std::future<std::unique_ptr<BakedFont>> fontJob_;
    std::unique_ptr<BakedFont> font_;
    std::unique_ptr<OpenAlAudio> audio_;
    std::future<std::vector<OpenAlAudio::Clip>> clipJob_;
    std::future<std::vector<engine::MusicPcm>> musicJob_;
    bool clipsAsked_ = false;
    CurlWebRequest web_;
    SdlUrlOpener urls_;
    game::HouseAdOptions adOptions_;
    std::unique_ptr<game::HouseAdNetwork> ads_;
    Services services_;
    std::unique_ptr<game::GameClient> client_;
    int status_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const Steady::time_point launched = Steady::now();
    game::ClientArgs args;
    std::string error;
    if (!game::parseClientArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
        std::cerr << "game: " << error << "\n" << game::clientUsage();
        return kBadArguments;
    }
    if (args.help) {
        std::cout << game::clientUsage();
        return 0;
    }
    DesktopGame game(args, launched);
    if (!game.takeProfile(error)) {
        std::cerr << "game: " << error << "\n";
        return kBadArguments;
    }
    if (!game.openWindow()) return kCannotRun;
    game.openAudio();
    if (!game.startGame(error)) {
        std::cerr << "game: " << error << "\n";
        return kCannotRun;
    }
    return game.run();
}
