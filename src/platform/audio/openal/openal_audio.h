// Sounds on OpenAL Soft: ready PCM clips, one buffer each, played on a small pool of sources; the
// music's layers on sources of their own, looping buffers started together. Without a usable audio
// device everything plays silently, still answering clip lengths.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace engine {

class OpenAlAudio : public Audio {
public:
    static constexpr int kSources = 16;
    static constexpr int kSampleRate = 44100;

    using Clip = PcmClip; // samples at kSampleRate

    // When the device opens: at once, or at open() (the desktop opens it once its first frame is on
    // screen, the menu playing nothing before then); until it is open everything plays silently.
    enum class Device { OpenNow, OpenLater };

    // `lengths` answers a clip's length in seconds before (and whether or not) its samples arrive:
    // the clips come through addClips, possibly later (made beside the first frames); until then a
    // clip plays nothing.
    OpenAlAudio(std::map<std::string, float> lengths, Log& log, Device device = Device::OpenNow);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    float clipLength(const std::string& clip) override;
    void play(const std::string& clip, float volume, Vec3 position) override;

    // Opens the device and its sources once; false when there is none (the game plays silently).
    bool open();
    bool silent() const { return !context_; }

    // Hands the clips to OpenAL (on the thread that plays); clips already there are kept.
    void addClips(std::vector<Clip> clips);
    // Hands over the music's tracks (on the thread that plays); the mix asked for starts as soon as
    // its track is here.
    void addMusic(std::vector<MusicPcm> tracks);
    void mixMusic(const MusicMix& mix) override;
    // What a track's sources are doing, as OpenAL reports it: for tests and diagnostics.
    struct MusicState {
        bool playing = false, paused = false; // every layer alike
        std::vector<int> offsets;             // each layer's sample, from the loop's start
        std::vector<float> gains;
    };
    MusicState musicState(const std::string& track);

    // Silences every sound at once (the listener's gain), playing or yet to play: a hidden page.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

private:
    struct MusicTrack {
        std::string name;
        std::vector<uint32_t> buffers, sources; // one each a layer
    };

    bool openDevice(Log& log);
    void makeSources();
    void applyMusic();
    MusicTrack* musicTrack(const std::string& name);

    std::map<std::string, float> lengths_;
    Log& log_;
    void* device_ = nullptr;  // ALCdevice*
    void* context_ = nullptr; // ALCcontext*
    std::map<std::string, uint32_t> buffers_;
    std::vector<uint32_t> sources_;
    size_t nextSource_ = 0;
    std::vector<MusicTrack> music_;
    MusicMix wantedMusic_;
    std::string sounding_; // the track whose sources were last started
    bool muted_ = false;
    bool openTried_ = false;
};

} // namespace engine
