/*
 * Mixes tracks down to 16-bit samples one note at a time. mixNote synthesises a clip for each
 * pitch and adds it to a float buffer as long as the track; once a layer's notes are in,
 * levelLayer scales the buffer and toPcm16 converts it. MusicRenderer keeps its place as track,
 * layer and note, so work can stop after a note and go on later. It points into the book, which
 * must outlive it, and expects at least one layer in a track.
 */
#include "presentation/sound/music_render.h"

#include <algorithm>
#include <cmath>

#include "presentation/sound/sound_synth.h"

namespace game {

namespace {

constexpr float kPeak = 0.9f;

size_t loopSamples(const MusicTrack& track, int sampleRate) {
    return size_t(std::lround(track.seconds() * sampleRate));
}

// A note as an effects clip: held for its steps, then let go over the instrument's release.
SoundClipInfo noteClip(const MusicTrack& track, const MusicLayer& layer, const MusicNote& note, float hz) {
    const MusicInstrument& in = layer.instrument;
    SoundClipInfo clip;
    clip.length = float(note.steps * track.stepSeconds() + in.release);
    clip.wave = in.wave;
    clip.pitchFrom = hz;
    // A drop of 0.5 ends the note an octave below its start; 1 keeps the pitch.
    clip.pitchTo = hz * in.drop;
    clip.noise = in.noise;
    clip.filter = in.filter;
    clip.attack = in.attack;
    clip.decay = in.decay;
    clip.sustain = in.sustain;
    clip.release = in.release;
    return clip;
}

// Each note's noise is its own and fixed: moving one note never changes the hiss of another.
uint64_t noteSeed(uint64_t seed, size_t layer, const MusicNote& note, size_t voice) {
    // The + 1 keeps index 0 from multiplying to zero, which would leave that factor out of the
    // seed.
    return seed ^ (uint64_t(layer + 1) * 0x9e3779b97f4a7c15ull) ^
           (uint64_t(note.step + 1) * 0xbf58476d1ce4e5b9ull) ^ (uint64_t(voice + 1) * 0x94d049bb133111ebull);
}

void mixNote(const MusicTrack& track, size_t layerIndex, const MusicNote& note, int sampleRate, uint64_t seed,
             std::vector<float>& out) {
    const MusicLayer& layer = track.layers[layerIndex];
    const size_t loop = loopSamples(track, sampleRate);
    // Placed as a share of the rounded loop length, not by adding up step lengths, so rounding
    // does not pile up: step 8 of 32 in 44100 samples starts at 11025.
    const size_t start = size_t(std::lround(double(note.step) * double(loop) / double(track.totalSteps())));
    for (size_t v = 0; v < note.hz.size(); ++v) {
        const std::vector<float> voice = synthesize(noteClip(track, layer, note, note.hz[v]), sampleRate,
                                                    noteSeed(seed, layerIndex, note, v));
        for (size_t i = 0; i < voice.size(); ++i) {
            // In a loop of 1000 samples, a note starting at 990 puts its sample 15 at 5. In a
            // track that does not loop, the tail is cut at the buffer's end.
            size_t at = start + i;
            if (track.loop)
                at %= loop;
            else if (at >= out.size())
                break;
            out[at] += voice[i];
        }
    }
}

// The layer's loudest moment brought to its gain: chords and overlapping tails add up, and a layer
// must never clip in the mix.
void levelLayer(const MusicLayer& layer, std::vector<float>& mix) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    // A silent layer is left alone, which avoids dividing by zero. A peak of 1.8 with gain 0.5 is
    // scaled by 0.9 * 0.5 / 1.8 = 0.25, down to 0.45.
    if (peak > 0) {
        const float gain = kPeak * layer.gain / peak;
        for (float& s : mix) s *= gain;
    }
}

} // namespace

size_t trackSamples(const MusicTrack& track, int sampleRate) {
    if (sampleRate <= 0) return 0;
    size_t n = loopSamples(track, sampleRate);
    if (track.loop) return n;
    // A sting's last notes ring out past its bars.
    for (const MusicLayer& layer : track.layers)
        for (const MusicNote& note : layer.notes) {
            const double end = (note.step + note.steps) * track.stepSeconds() + layer.instrument.release;
            n = std::max(n, size_t(std::lround(end * sampleRate)) + 1);
        }
    return n;
}

std::vector<float> renderLayer(const MusicTrack& track, size_t layer, int sampleRate, uint64_t seed) {
    std::vector<float> out(trackSamples(track, sampleRate));
    if (layer >= track.layers.size() || out.empty()) return {};
    for (const MusicNote& note : track.layers[layer].notes)
        mixNote(track, layer, note, sampleRate, seed, out);
    levelLayer(track.layers[layer], out);
    return out;
}

MusicRenderer::MusicRenderer(const MusicBook& book, int sampleRate, std::vector<std::string> order,
                             uint64_t seed)
    : sampleRate_(sampleRate), seed_(seed) {
    // Names the book does not know are skipped; tracks not named in order follow in the book's own
    // order.
    for (const std::string& name : order)
        if (const MusicTrack* t = book.find(name)) tracks_.push_back(t);
    for (const std::string& name : book.names())
        if (std::find(order.begin(), order.end(), name) == order.end()) tracks_.push_back(book.find(name));
    // Without a usable rate the renderer starts out done, so renderSome does no work.
    if (sampleRate_ <= 0) next_ = tracks_.size();
    if (!done()) startTrack();
}

void MusicRenderer::startTrack() {
    const MusicTrack& t = *tracks_[next_];
    current_ = {};
    current_.track = t.name;
    current_.loop = t.loop;
    current_.sampleRate = sampleRate_;
    layer_ = 0;
    note_ = 0;
    mix_.assign(trackSamples(t, sampleRate_), 0.0f);
}

void MusicRenderer::finishLayer() {
    const MusicTrack& t = *tracks_[next_];
    // Levelling has to come before the conversion to 16 bits, as the float sums may go past 1.
    levelLayer(t.layers[layer_], mix_);
    current_.layers.push_back(toPcm16(mix_));
    ++layer_;
    note_ = 0;
    mix_.assign(trackSamples(t, sampleRate_), 0.0f);
    if (layer_ < t.layers.size()) return;
    finished_.push_back(std::move(current_));
    if (++next_ < tracks_.size()) startTrack();
}

bool MusicRenderer::renderSome(int notes) {
    while (!done() && notes > 0) {
        const MusicTrack& t = *tracks_[next_];
        const MusicLayer& layer = t.layers[layer_];
        // A layer without notes takes nothing from the budget and is finished at once. A layer's
        // last note finishes it in the same call, and with the last layer the track too.
        if (note_ < layer.notes.size()) {
            mixNote(t, layer_, layer.notes[note_++], sampleRate_, seed_, mix_);
            --notes;
        }
        if (note_ >= layer.notes.size()) finishLayer();
    }
    return !done();
}

std::vector<engine::MusicPcm> MusicRenderer::takeFinished() {
    std::vector<engine::MusicPcm> out = std::move(finished_);
    // A moved-from vector has no promised content, so it is cleared before more tracks are added.
    finished_.clear();
    return out;
}

std::vector<engine::MusicPcm> renderMusic(const MusicBook& book, int sampleRate, uint64_t seed) {
    MusicRenderer renderer(book, sampleRate, {}, seed);
    while (renderer.renderSome(1 << 20)) {
    }
    return renderer.takeFinished();
}

} // namespace game
