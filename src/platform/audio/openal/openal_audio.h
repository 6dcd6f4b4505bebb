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

    // Keeps a reference to `catalogue`, which must outlive this object.
    OpenAlAudio(const game::SoundCatalogue& catalogue, Log& log);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    float clipLength(const std::string& clip) override { return catalogue_.length(clip); }
    void play(const std::string& clip, float volume, Vec3 position) override;

    bool silent() const { return !context_; }
    // Silences every sound at once (the listener's gain), playing or yet to play: a hidden page.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

private:
    bool openDevice(Log& log);

    const game::SoundCatalogue& catalogue_;
    void* device_ = nullptr;  // ALCdevice*
    void* context_ = nullptr; // ALCcontext*
    std::map<std::string, uint32_t> buffers_;
    std::vector<uint32_t> sources_;
    size_t nextSource_ = 0;
    bool muted_ = false;
};

} // namespace engine
