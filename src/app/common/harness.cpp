/*
 * Builds an engine on recording services, drives it in fixed-length frames and turns what happens
 * into trace events. The constructor fills the services struct, creates the engine on it, then
 * hooks up the audio, URL and web decorators and the state and store callbacks. Events pass
 * through the counter on their way to the JSON lines trace. After start or startScenario, callers
 * queue input and step; each step sets the clock from the engine's elapsed time and then runs one
 * frame. Snapshots read the objects, store and time scale back between frames.
 */
#include "app/common/harness.h"

#include "core/game_state_manager.h"
#include "platform/animator.h"
#include "platform/native/directory_resources.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {
// Services that also write what they did into the trace.
class TracingAudio : public Audio {
public:
    // The engine is held as a reference to the harness's pointer, not as a pointer of its own, so
    // clearing that one pointer silences the decorator.
    TracingAudio(Audio& inner, Engine*& engine) : inner_(inner), engine_(engine) {}
    float clipLength(const std::string& clip) override { return inner_.clipLength(clip); }
    void play(const std::string& clip, float volume, Vec3 position) override {
        inner_.play(clip, volume, position);
        // Asking tracing() first spares building a line that nobody reads.
        if (engine_ && engine_->tracing())
            engine_->traceLine("sound").text("clip", clip).number("volume", volume);
    }
    void mixMusic(const MusicMix& mix) override { inner_.mixMusic(mix); } // the director traces it

private:
    Audio& inner_;
    Engine*& engine_;
};

class TracingUrls : public UrlOpener {
public:
    TracingUrls(UrlOpener& inner, Engine*& engine) : inner_(inner), engine_(engine) {}
    void open(const std::string& url) override {
        inner_.open(url);
        if (engine_ && engine_->tracing()) engine_->trace("url", {{"url", url}});
    }

private:
    UrlOpener& inner_;
    Engine*& engine_;
};

class TracingWeb : public WebRequest {
public:
    TracingWeb(WebRequest& inner, Engine*& engine) : inner_(inner), engine_(engine) {}
    WebResponse get(const std::string& url) override {
        WebResponse r = inner_.get(url);
        // Written after the inner call returns, since the event carries its outcome.
        if (engine_ && engine_->tracing()) engine_->trace("request", {{"url", url}, {"ok", r.ok}});
        return r;
    }

private:
    WebRequest& inner_;
    Engine*& engine_;
};

} // namespace

// The parameter is moved from at once, so everything after it reads config_. The clock and
// generator take their start values from config_ too, which works because it is declared before
// them.
Harness::Harness(HarnessConfig config)
    : config_(std::move(config)), clock_(config_.nowMillis), random_(config_.seed) {
    if (const GameModule& m = gameModule(); m.registerTypes) m.registerTypes();
    // The backend is moved out of the configuration here, so config_.storeBackend is null from now
    // on.
    store_ = config_.storeBackend ? std::make_unique<SettingsStore>(std::move(config_.storeBackend), &log_)
                                  : std::make_unique<SettingsStore>();
    if (config_.resources) {
        resources_ = config_.resources;
    } else {
        ownResources_ = std::make_unique<DirectoryResources>(assetsFolder(), &log_);
        resources_ = ownResources_.get();
    }
    trace_ = std::make_unique<JsonLinesTrace>(config_.traceOut, config_.keepTrace);
    services_.log = &log_;
    services_.clock = &clock_;
    services_.random = &random_;
    services_.store = store_.get();
    services_.resources = resources_;
    // keepSounds governs the recorded haptic pulses as well as the sounds.
    haptics_.keepPulses = config_.keepSounds;
    services_.haptics = &haptics_;
    // The engine sees the counter as its trace, and the counter passes each written line on to
    // trace_, so eventCount works even when no lines are kept.
    counter_ = std::make_unique<EventCounter>(trace_.get());
    services_.trace = counter_.get();
    if (config_.houseAds) {
        // Its own generator, seeded from the run's, so its draws never shift the game's.
        houseAds_ = std::make_unique<HouseAdNetwork>(config_.ads, config_.seed * 7919 + 17);
        services_.ads = houseAds_.get();
    }
    engine_ = std::make_unique<Engine>(services_);
    wireTracing();
    engine_->input.setScreenSize(config_.screenWidth, config_.screenHeight);
    engine_->onFrameStart = [this](Engine&) {
        std::vector<std::function<void()>> actions;
        // Swapping empties the queue before anything runs: an action that queues another one puts
        // it into the following frame, and the loop never walks a vector that is growing.
        actions.swap(nextFrameActions_);
        for (auto& a : actions) a();
    };
    for (const auto& [number, name] : gameModule().scenes) engine_->registerScene(number, name);
    engine_->onPadInput = gameModule().routePad;
    // Has to come after the engine exists, because it reports errors to it and fills its asset
    // catalogue.
    loadSoundCatalogue();
}

Harness::~Harness() {
    // The engine's teardown may still play sounds or trace: keep the services until it is gone.
    engine_.reset();
    tracedEngine_ = nullptr;
}

void Harness::loadSoundCatalogue() {
    // Data that names a clip the catalogue lacks is a data error; headless sounds last as long as
    // the catalogue says. Test data without a catalogue accepts any clip.
    std::string text;
    if (!resources_->read(SoundCatalogue::kResource, text)) return;
    std::vector<DataError> errors;
    sounds_.parse(SoundCatalogue::kResource, text, errors);
    for (const DataError& e : errors) engine_->reportDataError(e);
    engine_->assets().catalogue.clips = sounds_.names();
    // Looks the length up at each call, so sounds_ has to stay alive as long as audio_ is asked.
    audio_.lengths = [this](const std::string& clip) { return sounds_.length(clip); };
    audio_.keepPlayed = config_.keepSounds;
}

void Harness::wireTracing() {
    // The decorators read the engine through a pointer that lives as long as the harness.
    tracedEngine_ = engine_.get();
    tracingAudio_ = std::make_unique<TracingAudio>(audio_, tracedEngine_);
    tracingUrls_ = std::make_unique<TracingUrls>(urls_, tracedEngine_);
    tracingWeb_ = std::make_unique<TracingWeb>(web_, tracedEngine_);
    // The engine was built on services_ before these three were set, so it has to read them from
    // that struct rather than from a copy taken at construction.
    services_.audio = tracingAudio_.get();
    services_.urls = tracingUrls_.get();
    services_.web = tracingWeb_.get();
    Engine* e = engine_.get();
    // A harness is one application run: the game state starts afresh and its changes are traced.
    GameStateManager::ResetForNewRun();
    GameStateManager::Instance()->watcher = [e](GameState from, GameState to) {
        if (e->tracing()) e->trace("state", {{"from", gameStateName(from)}, {"to", gameStateName(to)}});
    };
    store_->onSet = [e](const std::string& key, int value) {
        if (e->tracing()) e->traceLine("store").text("key", key).integer("value", value);
    };
    store_->onSave = [e](bool ok) {
        if (e->tracing()) e->traceLine("save").flag("ok", ok);
    };
}

bool Harness::start(int scene) {
    bool ok = engine_->loadSceneNow(0);
    // The menu shows for a frame first, as on a player's start: its managers have started (the
    // profile's first-run values are in) before any other scene comes.
    if (ok && scene != 0) {
        step();
        ok = engine_->loadSceneNow(scene);
    }
    // A scene that loads can still fail the start: one recorded data error is enough.
    return ok && engine_->dataErrors().empty();
}

bool Harness::startScenario(const std::string& name, std::string& error) {
    const Scenario* s = gameModule().findScenario(name);
    if (!s) {
        error = "no scenario named " + engine::quotedText(name) + " (--list-scenarios lists them)";
        return false;
    }
    return s->setUp(*engine_, error);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Worked out from the start time each frame rather than added up, so rounding never
        // accumulates. The half rounds to the nearest millisecond: at 1/60 s, 16.67 + 0.5 is cut
        // to 17.
        clock_.set(config_.nowMillis + int64_t(engine_->time.unscaledTime * 1000.0 + 0.5));
        engine_->frame(kFrameSeconds);
    }
}

// Rounds to whole frames: 0.1 s gives 6, 0.01 s gives 1, and 0.004 s gives none.
void Harness::stepSeconds(double seconds) { step(int(seconds / kFrameSeconds + 0.5)); }

// Asks before each step, so a condition that already holds costs no frame. With maxSeconds 1 it
// steps at most 60 times and asks once more after the last.
bool Harness::stepUntil(const std::function<bool()>& done, double maxSeconds) {
    int frames = int(maxSeconds / kFrameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

void Harness::tap(float x, float y) { engine_->input.pressPointerAtWindowPixel(x, y); }
void Harness::key(Key k) { engine_->input.pressKey(k); }
void Harness::pad(PadButton b) {
    engine_->input.pressPad(b);
    engine_->input.releasePad(b);
}
void Harness::setFocus(bool focused) { engine_->setApplicationFocus(focused); }

bool Harness::click(const std::string& path) {
    GameObject* o = engine_->find(path);
    // An object that is found but inactive is refused, as a player could not tap it.
    return o && o->activeInHierarchy() && pressWidgetOn(*o);
}

bool Harness::call(const std::string& path, const std::string& op, const Arg& arg) {
    GameObject* o = engine_->find(path);
    if (!o) return false;
    // Routines are tried only when no receiver took the message, so one call never does both.
    if (engine_->sendMessage(*o, op, arg) > 0) return true;
    // A name that is a routine rather than an operation starts it, as the game's own code would.
    bool started = false;
    for (auto& c : o->components())
        if (c->type().findRoutine(op)) started = bool(c->startRoutine(op, arg)) || started;
    return started;
}

nlohmann::ordered_json Harness::snapshot() const {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // Adds an object before its children, depth first; a std::function because the lambda calls
    // itself.
    std::function<void(GameObject*)> add = [&](GameObject* o) {
        Vec3 p = o->transform.position();
        nlohmann::ordered_json j;
        j["path"] = o->path();
        j["tag"] = o->tag;
        j["active"] = o->activeInHierarchy();
        // Rounded to thousandths, so 1.23456 becomes 1.235 and tiny float differences stay out of
        // comparisons.
        j["x"] = std::round(p.x * 1000.0f) / 1000.0f;
        j["y"] = std::round(p.y * 1000.0f) / 1000.0f;
        float yaw = o->transform.eulerAngles().y;
        // A yaw strictly between 90 and 270 is left: 180 is left, exactly 90 is right.
        j["facing"] = (yaw > 90 && yaw < 270) ? "left" : "right";
        if (auto* a = o->GetComponent<Animator>()) j["state"] = a->stateName();
        objects.push_back(j);
        for (GameObject* c : o->children()) add(c);
    };
    // A root being destroyed is left out together with everything under it.
    for (GameObject* r : engine_->roots())
        if (!r->isDestroying()) add(r);
    nlohmann::ordered_json store = nlohmann::ordered_json::object();
    for (const auto& [k, v] : store_->values()) store[k] = v;
    nlohmann::ordered_json out;
    out["objects"] = objects;
    out["store"] = store;
    out["timeScale"] = engine_->time.timeScale();
    return out;
}

void Harness::traceSnapshot(const std::string& label) {
    nlohmann::ordered_json s = snapshot();
    // A plain json object sorts its keys, unlike the ordered one snapshot() returns, so the
    // event's fields do not follow the order they are set in.
    nlohmann::json fields;
    fields["label"] = label;
    fields["objects"] = s["objects"];
    fields["store"] = s["store"];
    fields["timeScale"] = s["timeScale"];
    engine_->trace("snapshot", fields);
}

} // namespace game
