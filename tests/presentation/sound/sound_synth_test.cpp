// The clip synthesiser: every shipped clip renders clean (right length, in range, no click), the
// parameters do what they say (sweeps, steps, envelope, filter, seeded noise), square and saw stay
// band-limited, and the catalogue's clips sound apart from one another.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/native/directory_resources.h"
#include "presentation/sound/sound_catalogue.h"
#include "presentation/sound/sound_synth.h"
#include "skills/bolt_looks.h"

using namespace engine;
using game::SoundClipInfo;
using game::synthesize;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

game::SoundCatalogue shippedCatalogue() {
    CapturingLog log;
    DirectoryResources assets(game::assetsFolder(), &log);
    game::SoundCatalogue cat;
    std::vector<DataError> errors;
    EXPECT_TRUE(cat.load(assets, errors)) << (errors.empty() ? "" : errors[0].toString());
    return cat;
}

SoundClipInfo tone(const std::string& wave, float from, float to, float length = 0.5f) {
    SoundClipInfo c;
    c.name = "test";
    c.length = length;
    c.wave = wave;
    c.pitchFrom = from;
    c.pitchTo = to;
    return c;
}

// Sign changes per second between the two times, half the frequency of a clean tone.
double crossingsPerSecond(const std::vector<float>& s, double from, double to, int rate = kRate) {
    size_t a = size_t(from * rate), b = std::min(s.size(), size_t(to * rate));
    int count = 0;
    for (size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
    return count / (double(b - a) / rate);
}

// Magnitude of one frequency over the whole clip, Hann-windowed so the edge fades leak little.
double magnitudeAt(const std::vector<float>& s, double hz, int rate = kRate) {
    double re = 0, im = 0;
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1));
        double ph = 2 * kPi * hz * double(i) / rate;
        re += w * s[i] * std::cos(ph);
        im -= w * s[i] * std::sin(ph);
    }
    return std::sqrt(re * re + im * im);
}

// In-place radix-2 transform; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The spectrum's centre of energy in Hz, over Hann-windowed frames weighted by their loudness.
double spectralCentroid(const std::vector<float>& s, int rate = kRate) {
    constexpr size_t kFrame = 1024;
    double weighted = 0, total = 0;
    std::vector<std::complex<double>> frame(kFrame);
    for (size_t start = 0; start + kFrame <= s.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i)
            frame[i] = (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(kFrame - 1))) * s[start + i];
        fft(frame);
        for (size_t k = 1; k < kFrame / 2; ++k) {
            double power = std::norm(frame[k]);
            weighted += power * double(k) * rate / kFrame;
            total += power;
        }
    }
    return total > 0 ? weighted / total : 0;
}

TEST(SoundSynthCatalogue, EveryShippedClipRendersCleanly) {
    game::SoundCatalogue cat = shippedCatalogue();
    int looks = 0;
    game::boltLooks(looks); // the own bolts' sounds, beside the manager's 37
    ASSERT_EQ(cat.size(), 37u + size_t(looks));
    for (int rate : {kRate, 22050}) {
        for (const std::string& name : cat.names()) {
            SCOPED_TRACE(name + " at " + std::to_string(rate));
            const SoundClipInfo& clip = *cat.find(name);
            std::vector<float> s = synthesize(clip, rate);
            ASSERT_EQ(s.size(), size_t(std::lround(double(clip.length) * rate)));
            float peak = 0;
            for (float x : s) {
                ASSERT_TRUE(std::isfinite(x));
                peak = std::max(peak, std::abs(x));
            }
            EXPECT_NEAR(peak, 0.9f, 1e-3f);
            // A click is a jump from or to silence: both ends must be at rest and the first and last
            // half millisecond must still be well below full level.
            EXPECT_LT(std::abs(s.front()), 1e-3f);
            EXPECT_LT(std::abs(s.back()), 1e-3f);
            size_t edge = size_t(rate / 2000);
            for (size_t i = 0; i < edge; ++i) {
                EXPECT_LT(std::abs(s[i]), 0.2f) << "sample " << i;
                EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.2f) << "sample " << i << " from the end";
            }
        }
    }
}

TEST(SoundSynth, RendersTheRoundedLengthInSamples) {
    struct Case {
        float length;
        int rate;
        size_t samples;
    };
    const Case cases[] = {
        {0.2f, 44100, 8820},  {0.35f, 44100, 15435}, {0.12f, 48000, 5760},
        {1.6f, 22050, 35280}, {0.00001f, 44100, 0},  {0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " s at " + std::to_string(c.rate));
        EXPECT_EQ(synthesize(tone("square", 440, 440, c.length), c.rate).size(), c.samples);
    }
}

TEST(SoundSynth, TheSeedDecidesTheNoiseAndNothingElse) {
    SoundClipInfo noisy = tone("saw", 300, 100);
    noisy.noise = 0.5f;
    EXPECT_EQ(synthesize(noisy, kRate, 7), synthesize(noisy, kRate, 7));
    EXPECT_NE(synthesize(noisy, kRate, 7), synthesize(noisy, kRate, 8));
    SoundClipInfo pure = tone("saw", 300, 100);
    EXPECT_EQ(synthesize(pure, kRate, 7), synthesize(pure, kRate, 8));
}

TEST(SoundSynth, PitchFollowsSweepsAndSteps) {
    SoundClipInfo sweep = tone("sine", 200, 800, 1.0f);
    SoundClipInfo steps = tone("sine", 0, 0, 1.0f);
    steps.steps = {880, 1320};
    SoundClipInfo unsketched;
    unsketched.length = 1.0f;
    struct Case {
        const char* what;
        const SoundClipInfo* clip;
        double from, to, hz;
    };
    const Case cases[] = {
        {"sweep start", &sweep, 0.02, 0.06, 200 * std::pow(4.0, 0.04)},
        // An exponential sweep is at the geometric mean halfway, 400 Hz, not the linear 500.
        {"sweep middle", &sweep, 0.48, 0.52, 400},
        {"sweep end", &sweep, 0.94, 0.98, 800 * std::pow(4.0, -0.04)},
        {"first step", &steps, 0.05, 0.45, 880},
        {"second step", &steps, 0.55, 0.95, 1320},
        {"a clip with no wave or pitch", &unsketched, 0.1, 0.9, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> s = synthesize(*c.clip);
        EXPECT_NEAR(crossingsPerSecond(s, c.from, c.to) / 2, c.hz, c.hz * 0.03);
    }
}

TEST(SoundSynth, TheEnvelopeShapesTheLoudness) {
    SoundClipInfo c = tone("sine", 1000, 1000, 1.0f);
    c.attack = 0.1f;
    c.decay = 0.1f;
    c.sustain = 0.5f;
    c.release = 0.2f;
    std::vector<float> s = synthesize(c);
    auto levelAt = [&s](double t) { // the peak over two cycles around t
        float peak = 0;
        for (size_t i = size_t((t - 0.001) * kRate); i < size_t((t + 0.001) * kRate); ++i)
            peak = std::max(peak, std::abs(s[i]));
        return peak;
    };
    const std::pair<double, double> expected[] = {
        {0.05, 0.45}, {0.1, 0.9}, {0.15, 0.675}, {0.5, 0.45}, {0.9, 0.225}, {0.99, 0.0225},
    };
    for (auto [t, level] : expected) EXPECT_NEAR(levelAt(t), level, 0.02) << "at " << t << " s";
}

TEST(SoundSynth, TheFilterAndANoiseWavesPitchDarkenIt) {
    SoundClipInfo white = tone("noise", 20000, 20000);
    white.noise = 1;
    SoundClipInfo filtered = white;
    filtered.filter = 500;
    SoundClipInfo lowNoise = tone("noise", 300, 300);
    double open = spectralCentroid(synthesize(white));
    EXPECT_GT(open, 8000);
    EXPECT_LT(spectralCentroid(synthesize(filtered)), open / 4);
    EXPECT_LT(spectralCentroid(synthesize(lowNoise)), open / 4);
}

// A 2500 Hz square's 17th harmonic, 42500 Hz, folds back to 1600 Hz: where a naive square puts
// about a seventeenth of its fundamental, a band-limited one puts next to nothing. The saw's 17th
// harmonic folds the same way.
TEST(SoundSynth, SquareAndSawBarelyAlias) {
    const double f = 2500, folded = 17 * f - kRate;
    std::vector<float> naive(size_t(0.2 * kRate));
    for (size_t i = 0; i < naive.size(); ++i)
        naive[i] = std::fmod(f * double(i) / kRate, 1.0) < 0.5 ? 0.9f : -0.9f;
    double naiveRatio = magnitudeAt(naive, folded) / magnitudeAt(naive, f);
    ASSERT_GT(naiveRatio, 0.03) << "the measure must see a naive square's aliasing";
    for (const char* wave : {"square", "saw"}) {
        SCOPED_TRACE(wave);
        std::vector<float> s = synthesize(tone(wave, float(f), float(f), 0.2f));
        double ratio = magnitudeAt(s, folded) / magnitudeAt(s, f);
        EXPECT_LT(ratio, naiveRatio / 10);
    }
}

TEST(SoundSynth, Pcm16ScalesAndClips) {
    const std::vector<float> in = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.5f, -3.0f, NAN};
    const std::vector<int16_t> out = {0, 32767, -32767, 16384, -8192, 32767, -32767, 0};
    EXPECT_EQ(game::toPcm16(in), out);
}

TEST(SoundSynthCatalogue, StepsAndFilterAreReadAndChecked) {
    struct Case {
        const char* text;
        const char* fault; // empty: no fault
    };
    const Case cases[] = {
        {R"({"coin": {"length": 0.3, "steps": [880, 1320], "filter": 4000}})", ""},
        {R"({"coin": {"length": 0.3, "steps": []}})", "clip \"coin\": steps"},
        {R"({"coin": {"length": 0.3, "steps": [880, 0]}})", "clip \"coin\": steps"},
        {R"({"coin": {"length": 0.3, "steps": 880}})", "clip \"coin\": steps"},
        {R"({"coin": {"length": 0.3, "filter": 0}})", "clip \"coin\": filter"},
        {R"({"coin": {"length": 0.3, "filter": "low"}})", "clip \"coin\": filter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::SoundCatalogue cat;
        std::vector<DataError> errors;
        bool ok = cat.parse("sounds.json", c.text, errors);
        if (*c.fault == 0) {
            ASSERT_TRUE(ok);
            EXPECT_EQ(cat.find("coin")->steps, (std::vector<float>{880, 1320}));
            EXPECT_FLOAT_EQ(cat.find("coin")->filter, 4000);
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].toString().find(c.fault), std::string::npos) << errors[0].toString();
        }
    }
}

// What a listener tells apart at once: how bright a clip is and how long it lasts.
struct Features {
    double centroid, crossings, length;
};

Features featuresOf(const SoundClipInfo& clip) {
    std::vector<float> s = synthesize(clip);
    return {spectralCentroid(s), crossingsPerSecond(s, 0, clip.length), clip.length};
}

TEST(SoundSynthCatalogue, ClipsSoundLikeTheirNames) {
    game::SoundCatalogue cat = shippedCatalogue();
    struct Case {
        const char* brighter;
        const char* darker;
        double factor; // at least this much higher spectral centroid
    };
    const Case cases[] = {
        {"coin", "hit1", 1.5},
        {"coin", "explosion", 4},
        {"hit1", "explosion", 1.5},
        {"hit3", "hit2", 1.2},
        {"switchSound", "block", 1.2},
        {"bomb1", "bigbangSound", 1.1},
        {"explosion2", "explosion", 1.1},
        {"smallBlast", "smallBlast2", 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brighter) + " over " + c.darker);
        ASSERT_TRUE(cat.find(c.brighter) && cat.find(c.darker));
        double hi = featuresOf(*cat.find(c.brighter)).centroid, lo = featuresOf(*cat.find(c.darker)).centroid;
        EXPECT_GT(hi, lo * c.factor) << hi << " Hz against " << lo << " Hz";
    }
    // Explosions last; hits and the switch are over in a blink.
    for (const char* boom : {"explosion", "explosion2", "bigbangSound"})
        for (const char* quick : {"hit1", "hit2", "hit3", "switchSound"})
            EXPECT_GT(cat.length(boom), 4 * cat.length(quick)) << boom << " against " << quick;
}

TEST(SoundSynthCatalogue, NoTwoClipsSoundAlike) {
    game::SoundCatalogue cat = shippedCatalogue();
    std::vector<std::string> names = cat.names();
    std::vector<Features> f;
    for (const std::string& n : names) f.push_back(featuresOf(*cat.find(n)));
    // Distance in log terms, as the ear hears: a tenth of an octave of brightness, or of length, counts.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            double d = std::abs(std::log2(f[i].centroid / f[j].centroid)) +
                       std::abs(std::log2(f[i].crossings / f[j].crossings)) +
                       std::abs(std::log2(f[i].length / f[j].length));
            EXPECT_GT(d, 0.1) << names[i] << " and " << names[j] << " sound alike";
        }
}

} // namespace
