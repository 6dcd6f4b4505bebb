// The clips the game ships, read from the text resource "sounds.json": one JSON object per clip
// name (the name data uses as "clip:<name>"), with its length in seconds, what it should sound
// like, and the parameters the desktop build will synthesise it from:
//
//   "hit1": { "length": 0.18, "description": "a dry punch", "wave": "noise",
//             "pitch": [180, 60], "noise": 0.7,
//             "envelope": { "attack": 0.002, "decay": 0.05, "sustain": 0.3, "release": 0.1 } }
//
// Two optional keys shape it further: "steps": [880, 1320] plays those notes in turn, each for an
// equal share of the clip, instead of the pitch sweep; "filter": 2000 rolls the sound off above
// that many Hz. Only "length" is required. Comments are allowed. Every fault names the file and
// the clip.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/game_object.h" // completes the types scene_data.h names
#include "platform/scene_data.h"

namespace engine {
class Resources;
}

namespace game {

struct SoundClipInfo {
    std::string name;
    // Seconds, above 0 and at most kMaxSeconds: every clip is synthesised at start, so a slip
    // of a few zeros would stall the start or exhaust memory.
    float length = 0;
    static constexpr float kMaxSeconds = 30;
    std::string description;
    std::string wave;    // "sine", "square", "triangle", "saw" or "noise"; empty: not sketched yet
    float pitchFrom = 0; // Hz at the start and the end of the clip; 0: not sketched yet
    float pitchTo = 0;
    float noise = 0;                                       // 0..1, share of noise mixed into the wave
    float attack = 0, decay = 0, sustain = 1, release = 0; // seconds, except sustain (0..1 of full)
    std::vector<float> steps; // Hz, notes in turn; when set they replace pitchFrom and pitchTo
    float filter = 0;         // Hz, low-pass cut-off; 0: unfiltered
};

class SoundCatalogue {
public:
    static constexpr const char* kResource = "sounds.json";

    // Reads kResource. False when it is missing or has any fault; every fault goes to `errors`,
    // and the clips without one are kept, so a slip in one clip silences only that clip.
    bool load(engine::Resources& resources, std::vector<engine::DataError>& errors);
    // The same from text; `file` is the name the errors give.
    bool parse(const std::string& file, const std::string& text, std::vector<engine::DataError>& errors);

    std::vector<std::string> names() const; // sorted
    const SoundClipInfo* find(const std::string& name) const;
    float length(const std::string& name) const; // 0 for a clip not in the catalogue
    size_t size() const { return clips_.size(); }

private:
    std::map<std::string, SoundClipInfo> clips_;
};

} // namespace game
