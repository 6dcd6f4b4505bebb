// The game's sounds on OpenAL Soft: every catalogue clip is synthesised into one buffer at start-up
// and played on a small pool of sources. Without a usable audio device the game plays silently,
// still answering clip lengths from the catalogue.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"
#include "presentation/sound_catalogue.h"

namespace engine {

class OpenAlAudio : public Audio {
public:
    static constexpr int kSources = 16;
    static constexpr int kSampleRate = 44100;

    struct Clip {
        std::string name;
        std::vector<int16_t> pcm; // mono, kSampleRate
    };

    // Keeps a reference to `catalogue`, which must outlive this object. Without `synthesiseNow`
    // the clips come later through addClips (synthesised beside the first frames); until then a
    // clip plays nothing, though its length is known from the catalogue.
    OpenAlAudio(const game::SoundCatalogue& catalogue, Log& log, bool synthesiseNow = true);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    float clipLength(const std::string& clip) override { return catalogue_.length(clip); }
    void play(const std::string& clip, float volume, Vec3 position) override;

    bool silent() const { return !context_; }

    // Every clip of the catalogue synthesised: pure work, safe on any thread.
    static std::vector<Clip> synthesiseClips(const game::SoundCatalogue& catalogue);
    // Hands the clips to OpenAL (on the thread that plays); clips already there are kept.
    void addClips(std::vector<Clip> clips);
    // Silences every sound at once (the listener's gain), playing or yet to play: a hidden page.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

private:
    bool openDevice(Log& log);

    const game::SoundCatalogue& catalogue_;
    Log& log_;
    void* device_ = nullptr;  // ALCdevice*
    void* context_ = nullptr; // ALCcontext*
    std::map<std::string, uint32_t> buffers_;
    std::vector<uint32_t> sources_;
    size_t nextSource_ = 0;
    bool muted_ = false;
};

} // namespace engine
