// The game's music as data, read from the text resource "music.json": one JSON object per track
// name, each a small step sequence over the effects' synthesiser:
//
//   "match": { "tempo": 118, "stepsPerBar": 16, "bars": 8, "loop": true,
//              "layers": {
//                "bass": { "gain": 0.5,
//                          "instrument": { "wave": "saw", "filter": 700,
//                                          "envelope": { "attack": 0.005, "decay": 0.1,
//                                                        "sustain": 0.6, "release": 0.05 } },
//                          "notes": [ "A2 . A2 . A3 . A2 .  ...", "F2 . F2 . ..." ] } },
//              "levels": [ { "fromWave": 1, "layers": ["pad", "bass"] },
//                          { "fromWave": 4, "layers": ["pad", "bass", "kick"] } ] }
//
// A bar is four beats; `tempo` counts beats a minute. `notes` is a text (or a list of texts, read
// one after another) of one token per step: a note ("A2", "F#3", "Bb4"), a chord ("A3+C4+E4"), "."
// for a rest or "-" to hold what sounds a step longer. The pattern repeats to fill the bars, so
// its length must divide them. An instrument takes a clip's keys (wave, noise, filter, envelope)
// and "drop", the share of its pitch a note ends at (0.3: a kick's fall). `levels` (optional) say
// which layers a match plays from which wave on. Every fault names the file, the track and the key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/data_error.h"

namespace engine {
class Resources;
}

namespace game {

// One note of a layer: which steps it sounds, and at what pitches (several for a chord).
struct MusicNote {
    int step = 0;  // from the loop's start
    int steps = 1; // how many it is held
    std::vector<float> hz;
};

struct MusicInstrument {
    std::string wave = "sine"; // as a sound clip's
    float noise = 0;
    float filter = 0;
    float attack = 0.005f, decay = 0.1f, sustain = 0.5f, release = 0.05f;
    float drop = 1; // the pitch at a note's end as a share of its start
};

struct MusicLayer {
    std::string name;
    float gain = 1; // its level in the mix, 0..1
    MusicInstrument instrument;
    std::vector<MusicNote> notes; // over the whole loop, in step order
};

// From which wave on a match plays which of its layers.
struct MusicLevel {
    int fromWave = 1;
    std::vector<std::string> layers;
};

struct MusicTrack {
    static constexpr int kMaxLayers = 8; // the audio backends mix at most this many at once
    static constexpr int kMaxBars = 64;  // rendered at start: a slip of a zero would stall it

    std::string name;
    float tempo = 120; // beats a minute, four to a bar
    int stepsPerBar = 16;
    int bars = 4;
    bool loop = true;
    std::vector<MusicLayer> layers; // in the file's order; the audio mix names them by index
    std::vector<MusicLevel> levels; // ascending fromWave; empty: every layer always plays

    int totalSteps() const { return stepsPerBar * bars; }
    double stepSeconds() const { return 240.0 / double(tempo) / double(stepsPerBar); }
    double seconds() const { return stepSeconds() * totalSteps(); }
    int layerIndex(const std::string& layer) const; // -1 for none
    // The level a match at `wave` plays; null when the track has none.
    const MusicLevel* levelFor(int wave) const;
};

class MusicBook {
public:
    static constexpr const char* kResource = "music.json";

    // Reads kResource. False when it is missing or has any fault; every fault goes to `errors`.
    // A track with a fault is left out whole (half a track would play out of step).
    bool load(engine::Resources& resources, std::vector<engine::DataError>& errors);
    bool parse(const std::string& file, const std::string& text, std::vector<engine::DataError>& errors);

    const MusicTrack* find(const std::string& name) const;
    std::vector<std::string> names() const; // sorted
    size_t size() const { return tracks_.size(); }

private:
    std::map<std::string, MusicTrack> tracks_;
};

// "A4" is 440 Hz; sharps with '#', flats with 'b', octaves 0 to 8. False for anything else.
bool noteFrequency(const std::string& name, float& hz);

} // namespace game
