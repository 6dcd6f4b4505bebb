#include "presentation/sound/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.9;
// Long enough to hide the step of a clip that starts or stops at full level, short enough that a
// hit keeps its attack.
constexpr double kEdgeFade = 0.002;

// splitmix64: cheap, and the same numbers on every platform, unlike std::uniform_real_distribution.
class NoiseSource {
public:
    explicit NoiseSource(uint64_t seed) : state_(seed) {}
    double next() { // [-1, 1)
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return double(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    uint64_t state_;
};

// Smoothing coefficient of a one-pole low-pass at `hz`.
double onePole(double hz, int sampleRate) { return 1.0 - std::exp(-2.0 * kPi * hz / sampleRate); }

// The correction that rounds off a naive step so its harmonics above Nyquist mostly vanish; t is
// the phase in cycles, dt the phase advance per sample.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave waveOf(const std::string& name) {
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return Wave::Sine;
}

// Hz at `t`, the share of the clip played so far. Sweeps are exponential so they move evenly in
// musical terms: an octave takes as long at the bottom as at the top.
double pitchAt(const SoundClipInfo& clip, double t) {
    if (!clip.steps.empty()) {
        size_t k = std::min(clip.steps.size() - 1, size_t(t * double(clip.steps.size())));
        return clip.steps[k];
    }
    double from = clip.pitchFrom > 0 ? clip.pitchFrom : 440.0;
    double to = clip.pitchTo > 0 ? clip.pitchTo : from;
    return from * std::pow(to / from, t);
}

// Attack, decay and sustain multiplied by a release ramp that reaches zero at the clip's end, so a
// clip shorter than its envelope still fades out instead of being cut.
double envelopeAt(const SoundClipInfo& clip, double seconds) {
    double level = clip.sustain;
    if (seconds < clip.attack)
        level = seconds / clip.attack;
    else if (seconds < clip.attack + clip.decay)
        level = 1.0 - (1.0 - clip.sustain) * (seconds - clip.attack) / clip.decay;
    double left = clip.length - seconds;
    if (clip.release > 0 && left < clip.release) level *= std::max(0.0, left / clip.release);
    return level;
}

} // namespace

std::vector<float> synthesize(const SoundClipInfo& clip, int sampleRate, uint64_t seed) {
    if (sampleRate <= 0 || !(clip.length > 0)) return {};
    const size_t n = size_t(std::lround(double(clip.length) * sampleRate));
    std::vector<float> out(n);
    if (n == 0) return out;

    const Wave wave = waveOf(clip.wave);
    const double noiseShare = std::clamp(double(clip.noise), 0.0, 1.0);
    const double filter = clip.filter > 0 ? onePole(clip.filter, sampleRate) : 1.0;
    NoiseSource noise(seed);
    double phase = 0, colouredNoise = 0, filtered = 0;

    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n);
        // polyBLEP needs under half a cycle per sample; above that nothing sensible is audible anyway.
        const double hz = std::min(pitchAt(clip, t), 0.45 * sampleRate);
        const double dt = hz / sampleRate;
        double tone = 0;
        switch (wave) {
        case Wave::Sine: tone = std::sin(2.0 * kPi * phase); break;
        case Wave::Square:
            tone =
                (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
            break;
        case Wave::Saw: tone = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        case Wave::Triangle:
            // Its harmonics fall as 1/n^2, so the naive shape aliases too little to hear.
            tone = 4.0 * std::abs(phase - 0.5) - 1.0;
            break;
        case Wave::Noise: {
            // The pitch sets where the noise rolls off, so a falling pitch darkens it; the gain keeps
            // it as loud as white noise, so `noise` mixes two sounds of a like level.
            const double a = onePole(hz, sampleRate);
            colouredNoise += a * (noise.next() - colouredNoise);
            tone = colouredNoise * std::sqrt((2.0 - a) / a);
            break;
        }
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;

        double s = noiseShare > 0 ? (1.0 - noiseShare) * tone + noiseShare * noise.next() : tone;
        filtered += filter * (s - filtered);
        out[i] = float(filtered * envelopeAt(clip, double(i) / sampleRate));
    }

    const size_t fade = std::min(n / 2, std::max<size_t>(1, size_t(std::lround(kEdgeFade * sampleRate))));
    for (size_t i = 0; i < fade; ++i) {
        const double g = std::sin(0.5 * kPi * double(i) / double(fade));
        out[i] *= float(g * g);
        out[n - 1 - i] *= float(g * g);
    }

    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const float gain = float(kPeak / peak);
        for (float& s : out) s *= gain;
    }
    return out;
}

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        out[i] = std::isnan(s) ? int16_t(0) : int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

std::vector<engine::PcmClip> synthesiseClips(const SoundCatalogue& catalogue, int sampleRate) {
    std::vector<engine::PcmClip> clips;
    for (const std::string& name : catalogue.names())
        if (const SoundClipInfo* info = catalogue.find(name))
            clips.push_back({name, toPcm16(synthesize(*info, sampleRate)), info->length});
    return clips;
}

std::map<std::string, float> clipLengths(const SoundCatalogue& catalogue) {
    std::map<std::string, float> lengths;
    for (const std::string& name : catalogue.names()) lengths[name] = catalogue.length(name);
    return lengths;
}

} // namespace game
