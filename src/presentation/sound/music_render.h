// Renders the music book's tracks to PCM for the audio backends: every note is a clip of the
// effects' synthesiser, mixed into its layer at its step. A looping track's notes that ring past
// the loop's end go on at its start, so the loop is exactly its bars long and joins without a step.
// Pure computation, safe on any thread; the same book, rate and seed give the same samples. The
// work comes in small pieces (a note at a time), so a browser can spread it over frames.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/services.h"
#include "presentation/sound/music_track.h"

namespace game {

constexpr uint64_t kMusicSeed = 0x6d75736963ull;
// Music is mostly below a few kHz; half the effects' rate halves the time and memory it takes.
constexpr int kMusicSampleRate = 22050;

// One layer of one track as floats at `sampleRate`; what the backends get, as 16 bits, is this.
std::vector<float> renderLayer(const MusicTrack& track, size_t layer, int sampleRate,
                               uint64_t seed = kMusicSeed);

// The samples of the loop (or, for a track that does not loop, of its bars and their last notes'
// tails): round(bars * seconds a bar * sampleRate) for a loop.
size_t trackSamples(const MusicTrack& track, int sampleRate);

class MusicRenderer {
public:
    // Tracks in `order` first (the one that plays first should come first), then the rest.
    MusicRenderer(const MusicBook& book, int sampleRate, std::vector<std::string> order = {},
                  uint64_t seed = kMusicSeed);

    // Renders up to `notes` more notes; false once everything is done.
    bool renderSome(int notes);
    bool done() const { return next_ >= tracks_.size(); }
    // The tracks finished since the last call, ready for a backend.
    std::vector<engine::MusicPcm> takeFinished();

private:
    void startTrack();
    void finishLayer();

    std::vector<const MusicTrack*> tracks_;
    int sampleRate_;
    uint64_t seed_;
    size_t next_ = 0;  // the track being rendered
    size_t layer_ = 0; // its layer
    size_t note_ = 0;  // that layer's next note
    std::vector<float> mix_;
    engine::MusicPcm current_;
    std::vector<engine::MusicPcm> finished_;
};

// Everything at once (a desktop's background job, tests).
std::vector<engine::MusicPcm> renderMusic(const MusicBook& book, int sampleRate, uint64_t seed = kMusicSeed);

} // namespace game
