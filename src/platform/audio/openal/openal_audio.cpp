#include "platform/audio/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {

namespace {
// Sounds pan a little with where they happen: half a screen away is fully to one side.
constexpr float kPanWorldUnits = 9.6f;
} // namespace

#ifndef __EMSCRIPTEN__
namespace {
// Whether this machine has anything to play sound on: an ALSA card, or a PulseAudio or PipeWire
// server of the user's. OpenAL Soft picks its driver once, at its first call, and Debian's build
// leaves the null driver out of the default list, so the choice is made before that call.
bool soundOutputLikely() {
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec)) return true;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}
} // namespace
#endif

bool OpenAlAudio::openDevice(Log& log) {
#ifndef __EMSCRIPTEN__
    // No sound card (a server, a container, CI): OpenAL Soft's null driver keeps the whole sound
    // path working, silently. A driver list the user set is left alone.
    if (!std::getenv("ALSOFT_DRIVERS") && !soundOutputLikely()) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        log.write("audio: no sound card here; OpenAL's null driver plays, silently");
    }
#endif
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log.write("audio: no sound device can be opened; the game plays silently");
        return false;
    }
#ifndef __EMSCRIPTEN__
    // No effect sends: the game uses no reverb or filters, and OpenAL Soft keeps the sends' mixing
    // state for every voice it prepares (about 0.8 MB of the context's 9 MB here). The browser's
    // OpenAL refuses attributes it does not know, so it asks with none.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
    const ALCint* attributes = nullptr;
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        log.write("audio: OpenAL gives no context; the game plays silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    return true;
}

OpenAlAudio::OpenAlAudio(std::map<std::string, float> lengths, Log& log, Device device)
    : lengths_(std::move(lengths)), log_(log) {
    if (device == Device::OpenNow) open();
}

bool OpenAlAudio::open() {
    if (openTried_) return !silent();
    openTried_ = true;
    if (!openDevice(log_)) return false;
    makeSources();
    if (muted_) alListenerf(AL_GAIN, 0.0f); // muted before the device was there
    return true;
}

void OpenAlAudio::makeSources() {
    sources_.resize(kSources);
    alGenSources(kSources, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        log_.write("audio: OpenAL gives no sources; the game plays silently");
        sources_.clear();
    }
    for (ALuint s : sources_) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
}

float OpenAlAudio::clipLength(const std::string& clip) {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? 0.f : it->second;
}

void OpenAlAudio::addClips(std::vector<Clip> clips) {
    if (!context_) return;
    for (Clip& clip : clips) {
        if (clip.pcm.empty() || buffers_.count(clip.name)) continue;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.pcm.data(), ALsizei(clip.pcm.size() * sizeof(int16_t)),
                     kSampleRate);
        if (alGetError() != AL_NO_ERROR) {
            log_.write("audio: clip \"" + clip.name + "\" cannot be loaded; it stays silent");
            alDeleteBuffers(1, &buffer);
            continue;
        }
        buffers_[clip.name] = buffer;
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    if (!sources_.empty()) {
        for (ALuint s : sources_) alSourceStop(s);
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
    }
    for (const auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudio::setMuted(bool muted) {
    muted_ = muted;
    if (context_) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

void OpenAlAudio::play(const std::string& clip, float volume, Vec3 position) {
    if (!context_ || sources_.empty()) return;
    auto it = buffers_.find(clip);
    if (it == buffers_.end()) return;
    // The first source that is done; when all are busy, the one started longest ago gives way.
    ALuint source = 0;
    for (size_t i = 0; i < sources_.size() && !source; ++i) {
        ALuint candidate = sources_[(nextSource_ + i) % sources_.size()];
        ALint state = 0;
        alGetSourcei(candidate, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            source = candidate;
            nextSource_ = (nextSource_ + i + 1) % sources_.size();
        }
    }
    if (!source) {
        source = sources_[nextSource_];
        nextSource_ = (nextSource_ + 1) % sources_.size();
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(it->second));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    float pan = std::clamp(position.x / kPanWorldUnits, -1.0f, 1.0f) * 0.5f;
    alSource3f(source, AL_POSITION, pan, 0, -1);
    alSourcePlay(source);
}

} // namespace engine
