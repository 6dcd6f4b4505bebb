// The browser game: the page's canvas, the profile in browser storage, the assets compiled in, and
// the game as the player's start brings it up, one frame per animation frame of the page.
//
// Options come from the address and read as the desktop's command line: "?autoplay&seed=7" is
// "--autoplay --seed 7". The page sees the game through window.gameStatus, refreshed every frame.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/client/address_options.h"
#include "app/client/client_args.h"
#include "app/client/font_loading.h"
#include "app/client/game_client.h"
#include "app/client/page_status.h"
#include "app/client/tutorial_status.h"
#include "app/common/event_counter.h"
#include "app/common/game_module.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/backends/web/browser_store.h"
#include "platform/backends/web/embedded_files.h"
#include "platform/backends/web/web_app.h"
#include "platform/backends/web/web_services.h"
#include "platform/engine.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "presentation/sound/music_render.h"
#include "presentation/sound/sound_catalogue.h"
#include "presentation/sound/sound_synth.h"
#include "services/house_ad_network.h"

using namespace engine;

namespace {

constexpr double kLongestFrame = 0.1; // a stalled tab is not a leap in time
constexpr const char* kProfileKey = "one-finger-fighter/profile";

// The address's options as a JSON array of argument strings, decoded by the browser's own reader.
// JavaScript bodies (EM_JS) are kept out of the C++ layout, which would break them.
// clang-format off
EM_JS(char*, web_query_arguments, (), {
    var args = [];
    new URLSearchParams(window.location.search).forEach(function(value, name) {
        args.push(name.indexOf("--") === 0 ? name : "--" + name);
        if (value !== "") args.push(value);
    });
    var text = JSON.stringify(args);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// The page's message box: a bad option, a game that cannot start, a run that ended.
// clang-format off
EM_JS(void, web_show_message, (const char* text), {
    var box = document.getElementById("message");
    if (box) box.textContent = UTF8ToString(text);
    document.body.classList.add("message");
});
// clang-format on

// The wasm is instantiated and the game starts building itself: a mark on the page's timeline, to
// tell the download and compilation from the game's own start-up.
// clang-format off
EM_JS(void, web_mark_main, (), { performance.mark("game-main"); });
// clang-format on

// The first frame is drawn: the loading indicator goes. The page listens to taps from before that
// frame, so the game answers a tap once the frame is on screen: the next animation frame, which
// the browser runs only after presenting this one. Both moments go on the page's performance
// timeline (counted from the start of the page's loading) and into window.gameStatus.
// clang-format off
EM_JS(void, web_mark_running, (), {
    document.body.classList.add("running");
    Module.firstFrameMs = performance.mark("game-first-frame").startTime;
    requestAnimationFrame(function() {
        Module.firstInteractiveMs = performance.mark("game-interactive").startTime;
    });
});
// clang-format on

// window.gameStatus: a frozen object replaced every frame, so tools read one consistent frame.
// clang-format off
EM_JS(void, web_publish_status, (const char* json), {
    var status = JSON.parse(UTF8ToString(json));
    status.firstFrameMs = Module.firstFrameMs || 0;
    status.firstInteractiveMs = Module.firstInteractiveMs || 0;
    status.audio = "none";
    var al = typeof AL !== "undefined" ? AL.currentCtx : null;
    if (al && al.audioCtx) status.audio = al.audioCtx.state;
    Module.gameStatus = Object.freeze(status);
    if (!Object.getOwnPropertyDescriptor(window, "gameStatus")) {
        Object.defineProperty(window, "gameStatus", {get: function() { return Module.gameStatus; }});
    }
});
// clang-format on

// Browsers keep a page's audio suspended until a gesture; called from one, this lets it play.
// clang-format off
EM_JS(void, web_resume_audio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state === "suspended") context.audioCtx.resume();
    }
});
// clang-format on

// The address's options as the page's script hands them over.
std::string queryArgumentsJson() {
    char* text = web_query_arguments();
    std::string json = text ? text : "";
    std::free(text);
    return json;
}

// The sounds' lengths before the real audio is made: the game may ask them from its first frame.
class QuietAudio : public Audio {
public:
    explicit QuietAudio(const game::SoundCatalogue& sounds) : sounds_(sounds) {}
    float clipLength(const std::string& clip) override { return sounds_.length(clip); }
    void play(const std::string&, float, Vec3) override {}
    // Kept for the real audio, which would otherwise hear of the music only at its next change.
    void mixMusic(const MusicMix& mix) override { music = mix; }
    MusicMix music;

private:
    const game::SoundCatalogue& sounds_;
};

// Remembers what storage holds (what was loaded, then each commit), so the page's saves on hiding
// write only what is unsaved: a page that merely goes away never writes over what another tab of
// the game saved since, or over a stored value it has not read.
class KnownStorage : public StoreBackend {
public:
    explicit KnownStorage(std::unique_ptr<StoreBackend> inner) : inner_(std::move(inner)) {}
    bool load(std::map<std::string, int>& out, std::string& error) override {
        const bool ok = inner_->load(out, error);
        if (ok) stored_ = out;
        return ok;
    }
    bool commit(const std::map<std::string, int>& all, std::string& error) override {
        const bool ok = inner_->commit(all, error);
        if (ok) stored_ = all;
        return ok;
    }
    const std::map<std::string, int>& stored() const { return stored_; }

private:
    std::unique_ptr<StoreBackend> inner_;
    std::map<std::string, int> stored_;
};

// Everything the page keeps between frames. Built once and never torn down: a page simply goes.
struct WebGame {
    ConsoleLog log;
    SystemClock clock;
    Random random;
    MemoryResources resources{&log};
    std::unique_ptr<SettingsStore> store;
    const KnownStorage* storage = nullptr; // the store's backend, when the page may keep a profile
    game::SoundCatalogue sounds;
    QuietAudio quietAudio{sounds};
    std::unique_ptr<OpenAlAudio> audio;               // made after the first frame
    std::vector<std::string> clipsToMake;             // then synthesised a few at a time
    game::MusicBook music;                            // read at start; its faults are the game's to report
    std::unique_ptr<game::MusicRenderer> musicToMake; // then rendered a few notes at a time
    bool muted = false;
    std::unique_ptr<OfflineWebRequest> web;
    std::unique_ptr<BrowserUrlOpener> urls;
    BrowserHaptics haptics;
    std::unique_ptr<game::HouseAdNetwork> ads;
    // The page keeps no trace; this only counts what happened, for window.gameStatus.
    game::EventCounter events;
    Services services;
    WebApp app;
    GlRenderer renderer;
    FontAtlas font;
    std::unique_ptr<game::GameClient> client;
    game::ClientArgs args;
    int frames = 0;
    std::string statusText; // window.gameStatus's JSON, kept from frame to frame
    double startTime = 0;
    double lastFrameEnd = 0;
};

void publishStatus(WebGame& g) {
    Engine& e = g.client->engine();
    game::PageStatus status;
    status.scene = e.currentScene();
    if (const game::GameModule& m = game::gameModule(); m.figures) {
        const game::RunFigures f = m.figures(e);
        status.hasFigures = true;
        status.state = f.state;
        status.score = f.score;
        status.highScore = f.highScore;
        status.wave = f.wave;
        status.kills = g.events.counted("kill");
        status.coins = f.coins;
        status.wallet = f.wallet;
    }
    status.frame = g.frames;
    status.hidden = g.app.hidden();
    status.portrait = g.app.portrait();
    status.muted = g.muted;
    // The menu's "leave the game?" panel, which the back key opens there (a kept path: as a
    // literal it would be made anew, past the short strings kept in place, every frame).
    static const std::string kExitPanel = "Canvas/ExitPanel";
    GameObject* exitPanel = e.currentScene() == 0 ? e.find(kExitPanel) : nullptr;
    status.exitQuestion = exitPanel && exitPanel->activeInHierarchy();
    game::readTutorialStatus(g.client->viewport(), g.app.drawableHeight(), status);
    game::writePageStatus(status, g.statusText);
    web_publish_status(g.statusText.c_str());
}

void setMuted(WebGame& g, bool muted) {
    g.muted = muted;
    if (g.audio) g.audio->setMuted(muted);
}

void startAudio(WebGame& g) {
    g.audio = std::make_unique<OpenAlAudio>(game::clipLengths(g.sounds), g.log);
    if (!g.audio->silent()) {
        g.clipsToMake = g.sounds.names();
        // The menu's loop first: it is what plays while the rest is made.
        g.musicToMake = std::make_unique<game::MusicRenderer>(g.music, game::kMusicSampleRate,
                                                              std::vector<std::string>{"menu"});
    }
    g.audio->setMuted(g.muted);
    g.audio->mixMusic(g.quietAudio.music);
    g.services.audio = g.audio.get();
}

// Synthesising every clip at once is a fifth of a second here (more on a phone): in one frame it
// would hold back the answer to a tap made as the menu appears. A few milliseconds a frame (at
// least one clip) have them all within about a second; a clip asked for before it is made stays
// silent, as on the desktop while its clips are made beside the first frames.
void makeSomeClips(WebGame& g) {
    constexpr double kSliceMs = 4;
    const double start = emscripten_get_now();
    std::vector<OpenAlAudio::Clip> made;
    while (!g.clipsToMake.empty() && (made.empty() || emscripten_get_now() - start < kSliceMs)) {
        const std::string name = std::move(g.clipsToMake.back());
        g.clipsToMake.pop_back();
        if (const game::SoundClipInfo* info = g.sounds.find(name))
            made.push_back(
                {name, game::toPcm16(game::synthesize(*info, OpenAlAudio::kSampleRate)), info->length});
    }
    g.audio->addClips(std::move(made));
}

// The music the same way, note by note, once the clips are done: a loop is seconds of samples.
void makeSomeMusic(WebGame& g) {
    constexpr double kSliceMs = 4;
    const double start = emscripten_get_now();
    while (g.musicToMake->renderSome(1) && emscripten_get_now() - start < kSliceMs) {
    }
    g.audio->addMusic(g.musicToMake->takeFinished());
    if (g.musicToMake->done()) g.musicToMake.reset();
}

// The text face: the atlas the build baked and embedded, loaded before the first frame (a copy and
// a checksum, a few milliseconds) so the menu shows with its text. A refused atlas leaves a line in
// the console and the game runs on without text: the page carries no font files to bake instead.
void loadFont(WebGame& g) {
    std::string file;
    g.resources.read("font_atlas.bin", file);
    const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    if (!game::loadGameFont(g.font, bytes, "the page's embedded font_atlas.bin", "the game runs without text",
                            g.log))
        return;
    g.renderer.setAtlas(g.font);
    g.client->setFont(&g.font);
}

// What the desktop does at exit, the page does whenever it may be gone next: it is hidden (another
// tab, the phone locked, the tab closing) or unloaded. Settings the game writes without a save of
// its own (the sound switch) reach the profile here.
void saveProfile(WebGame& g) {
    if (g.store && (!g.storage || g.store->values() != g.storage->stored())) g.store->save();
}

void stop(WebGame& g, const std::string& why) {
    emscripten_cancel_main_loop();
    saveProfile(g);
    g.app.releaseBackKey(); // nothing is left for Back to do in the page
    if (g.args.stats) g.log.write(g.client->stats().report());
    web_show_message(why.c_str());
}

void frame(void* data) {
    WebGame& g = *static_cast<WebGame*>(data);
    if (g.app.updateSize()) {
        g.client->setWindowSize(g.app.drawableWidth(), g.app.drawableHeight());
        const float* insets = g.app.safeInsets();
        g.client->setSafeInsets(insets[0], insets[1], insets[2], insets[3]);
    }
    // An upright window cannot be played: it counts as a window without focus until turned back.
    g.client->setFocus(!g.app.hidden() && !g.app.portrait());
    g.client->frame(std::min(g.app.frameSeconds(), kLongestFrame));
    const double drawStart = emscripten_get_now();
    g.renderer.draw(g.client->batch(), g.client->viewport(), g.app.drawableWidth(), g.app.drawableHeight());
    const double now = emscripten_get_now();
    ++g.frames;
    if (g.frames == 1) {
        // performance.now() counts from the moment the page started loading.
        g.client->stats().startupDone(now);
        web_mark_running();
    } else {
        g.client->frameDrawn(now - drawStart, now - g.lastFrameEnd);
    }
    g.lastFrameEnd = now;
    publishStatus(g);
    // The sound comes after the menu shows (none can play before the player's first touch anyway).
    if (g.frames > 1 && !g.audio)
        startAudio(g);
    else if (!g.clipsToMake.empty())
        makeSomeClips(g);
    else if (g.musicToMake)
        makeSomeMusic(g);

    Engine& e = g.client->engine();
    if (g.client->quitRequested()) return stop(g, "The game has ended. Reload the page to play again.");
    if (g.args.seconds && e.time.unscaledTime - g.startTime >= *g.args.seconds - 1e-9)
        return stop(g, "The run has ended: it was asked for --seconds " +
                           fmt::format("{:g}", *g.args.seconds) + ".");
}

// ---- the start, in steps: each false means the page shows why and the game does not start ----

bool refuse(const std::string& error) {
    web_show_message(("This address has an option the game cannot take: " + error +
                      ". Options go after a ?, joined by &: ?scene=1&seed=7&autoplay")
                         .c_str());
    return false;
}

// The address's options. False when they are refused or only ask for help (`exitCode` says which).
bool readOptions(WebGame& g, int& exitCode) {
    std::string error;
    exitCode = 2;
    if (!game::readAddressOptions(queryArgumentsJson(), g.args, error)) {
        g.log.write("game: " + error);
        return refuse(error);
    }
    if (g.args.help) {
        exitCode = 0;
        web_show_message(
            (std::string("Options go in the address, as ?scene=1&seed=7&autoplay; the same as ") +
             game::clientUsage())
                .c_str());
        return false;
    }
    return true;
}

// The assets compiled in, the profile from the page's storage, the sound catalogue.
void loadData(WebGame& g, std::vector<DataError>& soundErrors) {
    if (!addEmbeddedFiles(g.resources)) g.log.write("resources: some embedded files were refused");
    if (auto backend = openBrowserStore(kProfileKey, g.log)) {
        auto known = std::make_unique<KnownStorage>(std::move(backend));
        g.storage = known.get();
        g.store = std::make_unique<SettingsStore>(std::move(known), &g.log);
    } else
        g.store = std::make_unique<SettingsStore>();
    g.sounds.load(g.resources, soundErrors);
    std::vector<DataError> musicErrors; // the MusicDirector reports them
    g.music.load(g.resources, musicErrors);
}

// ?fighter=ID picks the next match's fighter as the roster does; the bot cannot buy a locked one.
bool chooseFighter(WebGame& g) {
    if (!g.args.fighter) return true;
    if (std::string error = game::fighterOutsideRoster(game::gameModule(), g.resources, g.args.fighter);
        !error.empty())
        return refuse(error);
    if (g.args.autoplay && g.args.scenario.empty() && g.args.scene == 0) {
        std::string error =
            game::lockedFighterForBot(game::gameModule(), *g.store, g.args.fighter,
                                      "unlock it at the menu first, or start in the match with ?scene=1");
        if (!error.empty()) return refuse(error);
    }
    g.store->setInt("currentId", *g.args.fighter);
    return true;
}

void makeServices(WebGame& g, uint64_t seed) {
    g.web = std::make_unique<OfflineWebRequest>(g.log);
    g.urls = std::make_unique<BrowserUrlOpener>(g.log);
    game::HouseAdOptions adOptions;
    adOptions.fill = g.args.ads.fill;
    adOptions.delay = g.args.ads.delay;
    adOptions.fail = g.args.ads.fail;
    // Its own generator, seeded from the run's, so its draws never shift the game's.
    g.ads = std::make_unique<game::HouseAdNetwork>(adOptions, seed * 7919 + 17);

    Services& s = g.services;
    s.log = &g.log;
    s.clock = &g.clock;
    s.random = &g.random;
    s.store = g.store.get();
    s.resources = &g.resources;
    s.web = g.web.get();
    s.urls = g.urls.get();
    s.ads = g.ads.get();
    s.audio = &g.quietAudio;
    s.haptics = &g.haptics;
    s.trace = &g.events;
}

bool openPage(WebGame& g) {
    WebAppConfig windowConfig;
    windowConfig.fullscreenOnFirstClick = g.args.fullscreen;
    if (!g.app.open(windowConfig, g.client->engine().input, g.log) || !g.renderer.init(g.log)) {
        web_show_message("This browser cannot draw the game: it gives the page no WebGL.");
        return false;
    }
    g.client->setWindowSize(g.app.drawableWidth(), g.app.drawableHeight());
    const float* insets = g.app.safeInsets();
    g.client->setSafeInsets(insets[0], insets[1], insets[2], insets[3]);
    return true;
}

bool startGame(WebGame& g) {
    game::ClientOptions start;
    start.scene = g.args.scene;
    start.scenario = g.args.scenario;
    start.autoplay = g.args.autoplay;
    std::string error;
    if (!g.client->start(start, error)) {
        g.log.write("game: " + error);
        web_show_message(("The game cannot start: " + error).c_str());
        return false;
    }
    g.startTime = g.client->engine().time.unscaledTime;
    return true;
}

// Presses, the page's visibility, an upright window and the page closing reach the game.
void listenToPage(WebGame* game) {
    WebApp& app = game->app;
    app.onPointer = [game](float x, float y) { game->client->pointerPressed(x, y); };
    auto pause = [game] {
        game->client->setFocus(false);
        publishStatus(*game); // a hidden page draws no frame to show it
    };
    app.onPortrait = pause;
    app.onHidden = [game, pause] {
        setMuted(*game, true);
        pause();
        saveProfile(*game);
        if (game->args.stats) game->log.write(game->client->stats().report());
    };
    app.onShown = [game] {
        setMuted(*game, false);
        publishStatus(*game);
    };
    app.onPageHide = [game] { saveProfile(*game); };
    app.onGesture = [] { web_resume_audio(); };
    if (app.hidden()) setMuted(*game, true);
}

} // namespace

int main() {
    web_mark_main();
    auto g = std::make_unique<WebGame>();
    int exitCode = 0;
    if (!readOptions(*g, exitCode)) return exitCode;
    const uint64_t seed = g->args.seed ? *g->args.seed : uint64_t(g->clock.utcNowMillis());
    g->random.reseed(seed);
    std::vector<DataError> soundErrors;
    loadData(*g, soundErrors);
    if (!chooseFighter(*g)) return 2;
    makeServices(*g, seed);

    g->client = std::make_unique<game::GameClient>(g->services, g->sounds);
    g->client->addDataErrors(soundErrors);
    g->client->loadPictures();
    g->client->collectStats(g->args.stats);
    if (!openPage(*g) || !startGame(*g)) return 1;
    loadFont(*g);
    listenToPage(g.get());

    g->app.frameSeconds();
    // The page owns the game from here on; main returns and the browser calls frame() each time
    // it paints.
    emscripten_set_main_loop_arg(frame, g.release(), 0, false);
    return 0;
}
