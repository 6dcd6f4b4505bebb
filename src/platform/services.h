// The outside world as the game sees it: one explicit struct of services, each behind an
// interface with a plain or fake version for tests. A backend fills it in; nothing here
// touches a window, a file system or the network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

class SettingsStore;
class Resources;
class AdsSdk;
class Trace;

// ---- log ----------------------------------------------------------------------------------------
class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& text) = 0;
};

// Keeps every line; tests read `lines`, and it may forward to another log.
class CapturingLog : public Log {
public:
    explicit CapturingLog(Log* forward = nullptr) : forward_(forward) {}
    void write(const std::string& text) override;
    std::vector<std::string> lines;
    bool contains(const std::string& part) const;

private:
    Log* forward_;
};

class StderrLog : public Log {
public:
    void write(const std::string& text) override;
};

// ---- clock --------------------------------------------------------------------------------------
struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual int64_t utcNowMillis() = 0;
    virtual CalendarDate localDate() = 0;
};

// The machine's clock.
class SystemClock : public Clock {
public:
    int64_t utcNowMillis() override;
    CalendarDate localDate() override;
};

// A clock that moves only when told (or by the frames a runner steps), in UTC; the local date
// is the UTC date shifted by a fixed offset.
class FixedClock : public Clock {
public:
    explicit FixedClock(int64_t utcMillis = 0, int localOffsetMinutes = 0)
        : now_(utcMillis), offsetMinutes_(localOffsetMinutes) {}
    int64_t utcNowMillis() override { return now_; }
    CalendarDate localDate() override;
    void set(int64_t utcMillis) { now_ = utcMillis; }
    void advance(int64_t millis) { now_ += millis; }

private:
    int64_t now_;
    int offsetMinutes_;
};

// "2026-12-23T10:00:00Z" (also with +hh:mm offsets or fractions of a second) to milliseconds.
bool parseIsoTime(const std::string& text, int64_t& utcMillis);
CalendarDate dateFromUtcMillis(int64_t utcMillis);

// ---- random -------------------------------------------------------------------------------------
// One seeded generator with the game's ranges. Deterministic for a seed on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    float value();                 // [0, 1], both ends included
    float range(float a, float b); // [a, b], both ends included
    int range(int a, int b);       // [a, b), upper end excluded; returns a when b <= a

private:
    uint64_t s_[4];
};

// ---- web request and links ---------------------------------------------------------------------
struct WebResponse {
    bool ok = false; // a response arrived with a 2xx status
    int status = 0;
    std::string body;
};

class WebRequest {
public:
    virtual ~WebRequest() = default;
    // Synchronous; implementations bound the wait (at most 5 s).
    virtual WebResponse get(const std::string& url) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// Remembers every address it is asked to open; the headless runner's and tests' opener.
class RecordingUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Answers every request from a table (tests) or as offline.
class FakeWebRequest : public WebRequest {
public:
    WebResponse get(const std::string& url) override;
    std::function<WebResponse(const std::string&)> answer;
    std::vector<std::string> asked;
};

// ---- audio --------------------------------------------------------------------------------------
// A clip is a named sound; the backend knows how to play it. Its samples are made above the engine
// (the game synthesises them) and handed over ready.
struct PcmClip {
    std::string name;
    std::vector<int16_t> pcm; // mono
    float length = 0;         // seconds
};

// The music as the game wants it now: one track, each of its layers at a gain (0..1, the volume and
// any dip under the effects already in), playing or held where it is. The layers of a track start
// together and loop together, so they stay in step whatever their gains.
struct MusicMix {
    static constexpr int kMaxLayers = 8;
    std::string track; // empty: no music
    float gains[kMaxLayers] = {};
    int layers = 0; // how many of `gains` the track has
    bool playing = false;
    bool operator==(const MusicMix& o) const;
};

// A track's layers as ready PCM for a backend, each exactly the loop long when it loops.
struct MusicPcm {
    std::string track;
    bool loop = true;
    int sampleRate = 22050;
    std::vector<std::vector<int16_t>> layers; // mono, in the track's layer order
};

class Audio {
public:
    virtual ~Audio() = default;
    // Seconds; 0 for an unknown clip.
    virtual float clipLength(const std::string& clip) = 0;
    virtual void play(const std::string& clip, float volume, Vec3 position) = 0;
    // Called only when the wanted mix changes. A new track starts from its beginning; the same
    // track held and played again goes on where it was. A backend without music ignores it.
    virtual void mixMusic(const MusicMix&) {}
};

// Plays nothing and remembers what it was asked to play.
class RecordingAudio : public Audio {
public:
    struct Played {
        std::string clip;
        float volume;
    };
    float clipLength(const std::string& clip) override;
    void play(const std::string& clip, float volume, Vec3 position) override;
    void mixMusic(const MusicMix& mix) override;
    std::function<float(const std::string&)> lengths; // optional; default 0.5 s for every clip
    std::vector<Played> played;
    bool keepPlayed = true;           // off: sounds are only heard of (a long run's list would only grow)
    MusicMix music;                   // the mix asked for last
    std::vector<MusicMix> musicMixes; // every mix asked for, while keepPlayed
};

// ---- haptics -----------------------------------------------------------------------------------
// A short shake of what the player holds: a pad's rumble, a phone's vibration. Where there is
// nothing to shake, a pulse is simply lost.
class Haptics {
public:
    virtual ~Haptics() = default;
    // `strength` 0..1 (a device that cannot vary it uses full), `seconds` how long.
    virtual void pulse(float strength, float seconds) = 0;
};

// Shakes nothing and remembers every pulse; the headless runner's and tests' haptics.
class RecordingHaptics : public Haptics {
public:
    struct Pulse {
        float strength, seconds;
    };
    void pulse(float strength, float seconds) override {
        ++count;
        if (keepPulses) pulses.push_back({strength, seconds});
    }
    std::vector<Pulse> pulses;
    int count = 0;
    bool keepPulses = true; // off: only counted (a long run's list would only grow)
};

// ---- the bundle ---------------------------------------------------------------------------------
// Plain pointers: the backend owns every service and outlives the engine.
struct Services {
    Log* log = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    SettingsStore* store = nullptr;
    Resources* resources = nullptr;
    WebRequest* web = nullptr;
    UrlOpener* urls = nullptr;
    AdsSdk* ads = nullptr;
    Audio* audio = nullptr;
    Haptics* haptics = nullptr; // may be null: nothing shakes
    Trace* trace = nullptr;     // may be null: nothing is traced
};

} // namespace engine
