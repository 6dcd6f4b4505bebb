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
    for (MusicTrack& t : music_) {
        for (ALuint source : t.sources) alSourceStop(source);
        alDeleteSources(ALsizei(t.sources.size()), t.sources.data());
        alDeleteBuffers(ALsizei(t.buffers.size()), t.buffers.data());
    }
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

namespace engine {

namespace {
// A track's sources moved with one call, so OpenAL Soft starts and holds them at the same sample.
// The browser's OpenAL (emscripten 3.1.6) breaks in its list calls (alSourcePlayv and the like hand
// a source's name where its own code wants the source); there one call each, made in one go, read
// the same audio clock and stay in step as well.
using SourceCall = void (*)(ALuint);
using SourcesCall = void (*)(ALsizei, const ALuint*);
void allSources(const std::vector<uint32_t>& sources, SourcesCall together, SourceCall each) {
#ifdef __EMSCRIPTEN__
    (void)together;
    for (ALuint s : sources) each(s);
#else
    (void)each;
    together(ALsizei(sources.size()), sources.data());
#endif
}
void playAll(const std::vector<uint32_t>& s) {
    allSources(
        s, [](ALsizei n, const ALuint* ids) { alSourcePlayv(n, ids); }, [](ALuint id) { alSourcePlay(id); });
}
void pauseAll(const std::vector<uint32_t>& s) {
    allSources(
        s, [](ALsizei n, const ALuint* ids) { alSourcePausev(n, ids); },
        [](ALuint id) { alSourcePause(id); });
}
void stopAll(const std::vector<uint32_t>& s) {
    allSources(
        s, [](ALsizei n, const ALuint* ids) { alSourceStopv(n, ids); }, [](ALuint id) { alSourceStop(id); });
}
void rewindAll(const std::vector<uint32_t>& s) {
    allSources(
        s, [](ALsizei n, const ALuint* ids) { alSourceRewindv(n, ids); },
        [](ALuint id) { alSourceRewind(id); });
}
} // namespace

OpenAlAudio::MusicTrack* OpenAlAudio::musicTrack(const std::string& name) {
    for (MusicTrack& t : music_)
        if (t.name == name) return &t;
    return nullptr;
}

void OpenAlAudio::addMusic(std::vector<MusicPcm> tracks) {
    if (!context_) return;
    for (MusicPcm& pcm : tracks) {
        if (pcm.layers.empty() || musicTrack(pcm.track)) continue;
        MusicTrack t;
        t.name = pcm.track;
        t.buffers.resize(pcm.layers.size());
        t.sources.resize(pcm.layers.size());
        alGenBuffers(ALsizei(t.buffers.size()), t.buffers.data());
        alGenSources(ALsizei(t.sources.size()), t.sources.data());
        for (size_t i = 0; i < pcm.layers.size(); ++i) {
            const std::vector<int16_t>& layer = pcm.layers[i];
            alBufferData(t.buffers[i], AL_FORMAT_MONO16, layer.data(),
                         ALsizei(layer.size() * sizeof(int16_t)), pcm.sampleRate);
            alSourcei(t.sources[i], AL_BUFFER, ALint(t.buffers[i]));
            alSourcei(t.sources[i], AL_LOOPING, pcm.loop ? AL_TRUE : AL_FALSE);
            alSourcei(t.sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(t.sources[i], AL_ROLLOFF_FACTOR, 0);
            alSourcef(t.sources[i], AL_GAIN, 0);
        }
        if (alGetError() != AL_NO_ERROR) {
            log_.write("audio: the music \"" + pcm.track + "\" cannot be loaded; it stays silent");
            alDeleteSources(ALsizei(t.sources.size()), t.sources.data());
            alDeleteBuffers(ALsizei(t.buffers.size()), t.buffers.data());
            continue;
        }
        music_.push_back(std::move(t));
    }
    applyMusic();
}

void OpenAlAudio::mixMusic(const MusicMix& mix) {
    wantedMusic_ = mix;
    applyMusic();
}

// Layers are started, held and resumed with one call for all of them, so they never drift apart.
void OpenAlAudio::applyMusic() {
    if (!context_) return;
    MusicTrack* wanted = musicTrack(wantedMusic_.track);
    if (sounding_ != wantedMusic_.track) {
        if (MusicTrack* old = musicTrack(sounding_)) stopAll(old->sources);
        sounding_.clear();
        if (!wanted) return; // not made yet: addMusic comes back here
        rewindAll(wanted->sources);
        sounding_ = wanted->name;
    }
    if (!wanted) return;
    for (size_t i = 0; i < wanted->sources.size(); ++i) {
        const float gain =
            int(i) < wantedMusic_.layers && i < size_t(MusicMix::kMaxLayers) ? wantedMusic_.gains[i] : 0;
        alSourcef(wanted->sources[i], AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    }
    ALint state = 0;
    alGetSourcei(wanted->sources.front(), AL_SOURCE_STATE, &state);
    // A track played once and done stays done: only a fresh or held one starts.
    if (wantedMusic_.playing && (state == AL_INITIAL || state == AL_PAUSED))
        playAll(wanted->sources);
    else if (!wantedMusic_.playing && state == AL_PLAYING)
        pauseAll(wanted->sources);
}

OpenAlAudio::MusicState OpenAlAudio::musicState(const std::string& name) {
    MusicState out;
    MusicTrack* t = context_ ? musicTrack(name) : nullptr;
    if (!t) return out;
    out.playing = out.paused = true;
    for (ALuint source : t->sources) {
        ALint state = 0, offset = 0;
        ALfloat gain = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        alGetSourcef(source, AL_GAIN, &gain);
        out.playing = out.playing && state == AL_PLAYING;
        out.paused = out.paused && state == AL_PAUSED;
        out.offsets.push_back(offset);
        out.gains.push_back(gain);
    }
    return out;
}

} // namespace engine
