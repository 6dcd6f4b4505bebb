// A headless game for tests and the headless runner: the engine with recording services, frames of
// exactly 1/60 s, a fixed clock and one seeded random generator. It starts the game the way a
// player's start does, steps it, presses taps, keys and buttons, and reads everything back.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/common/assets_folder.h"
#include "app/common/event_counter.h"
#include "app/common/game_module.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "presentation/sound/sound_catalogue.h"
#include "services/house_ad_network.h"

namespace game {

struct HarnessConfig {
    uint64_t seed = 1;
    int64_t nowMillis = 1798020000000; // 2026-12-23T10:00:00Z
    // Where the profile lives; null for a fresh in-memory one.
    std::unique_ptr<engine::StoreBackend> storeBackend;
    // Data to run on; null for the game's own assets folder.
    engine::Resources* resources = nullptr;
    std::ostream* traceOut = nullptr; // trace lines as they happen, if wanted
    bool keepTrace = true;            // keep every trace line in memory (tests read them)
    bool keepSounds = true;           // keep every sound played in memory (audio().played)
    int screenWidth = 1920, screenHeight = 1080;
    // The game's own house-ad network, as `--ads` sets it; off leaves the game without ads.
    bool houseAds = true;
    HouseAdOptions ads;
};

class Harness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit Harness(HarnessConfig config = {});
    ~Harness();

    engine::Engine& engine() { return *engine_; }
    engine::SettingsStore& store() { return *store_; }
    engine::RecordingAudio& audio() { return audio_; }
    engine::RecordingUrlOpener& urls() { return urls_; }
    engine::RecordingHaptics& haptics() { return haptics_; }
    engine::FakeWebRequest& web() { return web_; }
    engine::CapturingLog& log() { return log_; }
    engine::JsonLinesTrace& trace() { return *trace_; }
    // How many events of a kind have been traced so far (every kind, kept or not).
    int eventCount(const std::string& kind) const { return counter_ ? counter_->counted(kind) : 0; }
    engine::FixedClock& clock() { return clock_; }
    engine::Random& random() { return random_; }
    engine::Resources& resources() { return *resources_; }
    // The ads SDK the game talks to: the house network unless a test installs its own.
    engine::AdsSdk*& ads() { return services_.ads; }
    HouseAdNetwork* houseAds() { return houseAds_.get(); }
    const SoundCatalogue& sounds() const { return sounds_; }

    // The player's start: the menu scene (0) for one frame, so its surviving managers exist and
    // have started, then scene N.
    // False when a scene is missing or broken (the reasons are in engine().dataErrors()).
    bool start(int scene = 0);
    // A named set-up instead of the usual start.
    bool startScenario(const std::string& name, std::string& error);

    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Steps until `done` is true or `maxSeconds` have passed; returns `done`'s last answer.
    bool stepUntil(const std::function<bool()>& done, double maxSeconds);

    // Input for the next frame. Taps are window pixels with the origin at the top left.
    void tap(float x, float y);
    void key(engine::Key k);
    // A pad button pressed and let go within the next frame (held for that frame: a trigger held
    // with a face button is both in one call).
    void pad(engine::PadButton b);
    void setFocus(bool focused);
    // Presses the button at that path as a tap on it would. False when there is no such object
    // or nothing on it takes a click.
    bool click(const std::string& path);
    // Sends a named operation to the object at that path; a name that only a routine has starts
    // that routine. False when no object or no receiver.
    bool call(const std::string& path, const std::string& op, const engine::Arg& arg = {});

    // Runs `action` inside the next frame, at its start (step 1), as a press or message of that frame.
    void atNextFrameStart(std::function<void()> action) { nextFrameActions_.push_back(std::move(action)); }

    engine::GameObject* find(const std::string& path) { return engine_->find(path); }
    // Nothing more goes into the trace (the run is over; teardown is not part of it).
    void stopTracing() { services_.trace = nullptr; }
    // Every object with its state, the store and the time scale, as the trace's snapshot event.
    nlohmann::ordered_json snapshot() const;
    void traceSnapshot(const std::string& label);

private:
    void wireTracing();
    void loadSoundCatalogue();

    HarnessConfig config_;
    engine::CapturingLog log_;
    engine::FixedClock clock_;
    engine::Random random_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::Resources> ownResources_;
    engine::Resources* resources_ = nullptr;
    engine::RecordingAudio audio_;
    engine::RecordingUrlOpener urls_;
    engine::RecordingHaptics haptics_;
    engine::FakeWebRequest web_;
    std::unique_ptr<engine::JsonLinesTrace> trace_;
    std::unique_ptr<EventCounter> counter_;
    std::unique_ptr<HouseAdNetwork> houseAds_;
    SoundCatalogue sounds_;
    std::unique_ptr<engine::Audio> tracingAudio_;
    std::unique_ptr<engine::UrlOpener> tracingUrls_;
    std::unique_ptr<engine::WebRequest> tracingWeb_;
    engine::Services services_;
    std::vector<std::function<void()>> nextFrameActions_;
    engine::Engine* tracedEngine_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace game
