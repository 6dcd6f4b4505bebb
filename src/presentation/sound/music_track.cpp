/*
 * Reads the music book from JSON, checks it and turns it into tracks ready to render.
 * MusicBook::parse gives each named entry to a TrackReader, which reads the header first, since
 * the step count comes from it, then the layers, then the levels that refer to them. Faults are
 * gathered in a list rather than thrown, so one run can report many, and a track is stored only
 * when it has none. Note texts become notes with frequencies, repeated over the bars.
 */
#include "presentation/sound/music_track.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/json_text.h"
#include "platform/resources.h"

namespace game {

using engine::DataError;
using Json = nlohmann::ordered_json;

namespace {

std::string kindOf(const Json& j) { return j.type_name(); }

bool isFinite(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Reads one track; appends a fault per bad key and returns whether there was none.
class TrackReader {
public:
    // The reader keeps references, so file, name and errors must outlive it; parse uses it as a
    // temporary within one expression.
    TrackReader(const std::string& file, const std::string& name, std::vector<DataError>& errors)
        : file_(file), name_(name), errors_(errors) {}

    // The track may be half filled when this returns false, so the caller has to drop it, as parse
    // does.
    bool read(const Json& j, MusicTrack& out) {
        out.name = name_;
        if (!j.is_object()) {
            fail("", "expected an object with tempo, stepsPerBar, bars and layers, got " + kindOf(j));
            return false;
        }
        for (const char* key : {"tempo", "stepsPerBar", "bars", "layers"})
            if (!j.contains(key)) fail(key, "missing; every track needs tempo, stepsPerBar, bars and layers");
        // Missing keys are reported together, then reading stops: looking up an absent key with []
        // on a const object is undefined in this JSON library.
        if (!ok_) return false;
        readHeader(j, out);
        if (!ok_) return false;       // the layers' steps are counted against these
        readLayers(j["layers"], out); // before the levels, which name them, wherever they stand
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "layers") continue;
            if (key == "levels")
                readLevels(it.value(), out);
            else if (key != "tempo" && key != "stepsPerBar" && key != "bars" && key != "loop" &&
                     key != "description")
                fail(key, "unknown key; a track has tempo, stepsPerBar, bars, loop, description, layers, "
                          "levels");
        }
        return ok_;
    }

private:
    void fail(const std::string& key, const std::string& message) {
        ok_ = false;
        std::string where = "track \"" + name_ + "\"";
        if (!key.empty()) where += ": " + key;
        errors_.push_back({file_, "", where, message});
    }

    // Both ends of the range are allowed. On a fault out keeps the value it had, and the caller
    // can read on to find more faults.
    bool number(const std::string& key, const Json& v, float lo, float hi, float& out) {
        if (!isFinite(v) || v.get<double>() < lo || v.get<double>() > hi) {
            std::ostringstream range;
            range << "needs a number from " << lo << " to " << hi << ", got " << engine::shortJson(v);
            fail(key, range.str());
            return false;
        }
        out = v.get<float>();
        return true;
    }

    bool whole(const std::string& key, const Json& v, int lo, int hi, int& out) {
        // The kind counts as well as the value: 4.0 is a fraction to the parser and is refused.
        // The range is tested as long long, so a value such as 5000000000 is refused before it
        // could wrap in an int.
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
            fail(key, "needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                          ", got " + engine::shortJson(v));
            return false;
        }
        out = int(v.get<long long>());
        return true;
    }

    // Relies on read having found the three required keys. The description is checked but not
    // kept.
    void readHeader(const Json& j, MusicTrack& out) {
        number("tempo", j["tempo"], 30, 300, out.tempo);
        whole("stepsPerBar", j["stepsPerBar"], 1, 64, out.stepsPerBar);
        whole("bars", j["bars"], 1, MusicTrack::kMaxBars, out.bars);
        if (j.contains("loop")) {
            if (j["loop"].is_boolean())
                out.loop = j["loop"].get<bool>();
            else
                fail("loop", "expected true or false, got " + kindOf(j["loop"]));
        }
        if (j.contains("description") && !j["description"].is_string())
            fail("description", "expected a text, got " + kindOf(j["description"]));
    }

    void readLayers(const Json& v, MusicTrack& out) {
        if (!v.is_object() || v.empty()) {
            fail("layers", "expected an object of layers by name, at least one, got " + engine::shortJson(v));
            return;
        }
        if (v.size() > size_t(MusicTrack::kMaxLayers)) {
            fail("layers", "has " + std::to_string(v.size()) + " layers; a track mixes at most " +
                               std::to_string(MusicTrack::kMaxLayers));
            return;
        }
        // ordered_json keeps the order of the file, so a layer's index in layerIndex and in the
        // rendered output follows how the file lists the layers.
        for (auto it = v.begin(); it != v.end(); ++it) {
            MusicLayer layer;
            layer.name = it.key();
            // The track is passed for its step count. A faulty layer is still stored, so levels
            // that name it do not report it as unknown on top of the real fault.
            readLayer("layers." + it.key(), it.value(), out, layer);
            out.layers.push_back(std::move(layer));
        }
    }

    void readLayer(const std::string& where, const Json& v, const MusicTrack& track, MusicLayer& out) {
        if (!v.is_object()) {
            fail(where, "expected an object with instrument and notes, got " + kindOf(v));
            return;
        }
        if (!v.contains("notes")) fail(where + ".notes", "missing; a layer needs its notes");
        if (!v.contains("instrument")) fail(where + ".instrument", "missing; a layer needs an instrument");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string key = where + "." + it.key();
            if (it.key() == "gain")
                number(key, it.value(), 0, 1, out.gain);
            else if (it.key() == "instrument")
                readInstrument(key, it.value(), out.instrument);
            else if (it.key() == "notes")
                readNotes(key, it.value(), track, out.notes);
            else
                fail(key, "unknown key; a layer has gain, instrument, notes");
        }
    }

    void readInstrument(const std::string& where, const Json& v, MusicInstrument& out) {
        if (!v.is_object()) {
            fail(where, "expected an object (wave, noise, filter, drop, envelope), got " + kindOf(v));
            return;
        }
        static const char* const kWaves[] = {"sine", "square", "triangle", "saw", "noise"};
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string key = where + "." + it.key();
            const Json& f = it.value();
            if (it.key() == "wave") {
                const bool known =
                    f.is_string() && std::find_if(std::begin(kWaves), std::end(kWaves), [&](auto w) {
                                         return f.get<std::string>() == w;
                                     }) != std::end(kWaves);
                if (known)
                    out.wave = f.get<std::string>();
                else
                    fail(key,
                         "expected one of sine, square, triangle, saw, noise, got " + engine::shortJson(f));
            } else if (it.key() == "noise") {
                number(key, f, 0, 1, out.noise);
            } else if (it.key() == "filter") {
                number(key, f, 20, 20000, out.filter);
            } else if (it.key() == "drop") {
                // A factor on the starting pitch: 0.5 falls an octave, 2 rises one. The lower
                // bound keeps the end pitch above zero.
                number(key, f, 0.05f, 4, out.drop);
            } else if (it.key() == "envelope") {
                readEnvelope(key, f, out);
            } else {
                fail(key, "unknown key; an instrument has wave, noise, filter, drop, envelope");
            }
        }
    }

    void readEnvelope(const std::string& where, const Json& v, MusicInstrument& out) {
        if (!v.is_object()) {
            fail(where, "expected {attack, decay, sustain, release}, got " + kindOf(v));
            return;
        }
        // Every part is optional: a key left out keeps the instrument's default.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string key = where + "." + it.key();
            if (it.key() == "attack")
                number(key, it.value(), 0, 4, out.attack);
            else if (it.key() == "decay")
                number(key, it.value(), 0, 4, out.decay);
            else if (it.key() == "sustain")
                number(key, it.value(), 0, 1, out.sustain);
            else if (it.key() == "release")
                number(key, it.value(), 0, 4, out.release);
            else
                fail(key, "unknown key; an envelope has attack, decay, sustain, release");
        }
    }

    // The tokens of one text or a list of texts, in order.
    bool tokens(const std::string& where, const Json& v, std::vector<std::string>& out) {
        // Both shapes become one list of pointers into v. An object, a number or an empty list
        // leaves it empty and fails below, as does a list with a single entry that is no text.
        std::vector<const Json*> texts;
        if (v.is_string()) texts.push_back(&v);
        if (v.is_array())
            for (const Json& t : v) texts.push_back(&t);
        bool shaped = !texts.empty();
        for (const Json* t : texts) shaped = shaped && t->is_string();
        if (!shaped) {
            fail(where, "expected a text of steps or a list of them, got " + engine::shortJson(v));
            return false;
        }
        for (const Json* t : texts) {
            // Spaces, tabs and line ends part the tokens, and the texts of a list join into one
            // pattern, so a bar may have a text of its own.
            std::istringstream in(t->get<std::string>());
            for (std::string token; in >> token;) out.push_back(token);
        }
        return true;
    }

    void readNotes(const std::string& where, const Json& v, const MusicTrack& track,
                   std::vector<MusicNote>& out) {
        std::vector<std::string> steps;
        if (!tokens(where, v, steps)) return;
        const int total = track.totalSteps();
        // The empty test comes first to keep the remainder from dividing by zero. With 4 bars of
        // 16 steps the total is 64: a pattern of 16 repeats four times, one of 24 is refused.
        if (steps.empty() || total % int(steps.size()) != 0) {
            fail(where, "has " + std::to_string(steps.size()) + " steps; the pattern repeats over the " +
                            std::to_string(total) + " steps of " + std::to_string(track.bars) +
                            " bars, so its length must divide them");
            return;
        }
        std::vector<MusicNote> pattern;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string& token = steps[i];
            if (token == ".") continue;
            // A note at step 4 with 2 steps covers 4 and 5: a hold at 6 makes it 3 steps, while a
            // hold at 7 is no more than a rest. So is a hold before the first note.
            if (token == "-") {
                // A hold lengthens the note it follows, if nothing rested in between.
                if (!pattern.empty() && pattern.back().step + pattern.back().steps == int(i))
                    ++pattern.back().steps;
                continue;
            }
            MusicNote note;
            note.step = int(i);
            // Cuts the token at each plus. In A3+C4 the parts start at 0 and 3, then from becomes
            // 6, past the size of 5, and the loop ends. The <= lets a trailing plus give an empty
            // part, which noteFrequency refuses.
            for (size_t from = 0; from <= token.size();) {
                const size_t plus = std::min(token.find('+', from), token.size());
                const std::string part = token.substr(from, plus - from);
                from = plus + 1;
                float hz = 0;
                if (!noteFrequency(part, hz)) {
                    fail(where,
                         "step " + std::to_string(i + 1) + ": \"" + token +
                             "\" is no note; write A4, F#3, Bb2, chords as A3+C4+E4, '.' to rest, '-' to "
                             "hold");
                    return;
                }
                note.hz.push_back(hz);
            }
            pattern.push_back(std::move(note));
        }
        // Each repeat shifts its own copy, so the pattern stays as it was. With 16 steps in 64, a
        // note at 3 lands on 3, 19, 35 and 51, and the result is in order of step.
        for (int start = 0; start < total; start += int(steps.size()))
            for (MusicNote note : pattern) {
                note.step += start;
                out.push_back(std::move(note));
            }
    }

    void readLevels(const Json& v, MusicTrack& out) {
        if (!v.is_array() || v.empty()) {
            fail("levels", "expected a list of {fromWave, layers}, got " + engine::shortJson(v));
            return;
        }
        int lastWave = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string where = "levels[" + std::to_string(i) + "]";
            const Json& l = v[i];
            MusicLevel level;
            if (!l.is_object() || !l.contains("fromWave") || !l.contains("layers") || l.size() != 2) {
                fail(where, "expected {fromWave, layers}, got " + engine::shortJson(l));
                continue;
            }
            // The order is tested only when the number itself was good. Equal waves are refused
            // too, since levelFor would never pick the earlier level.
            if (whole(where + ".fromWave", l["fromWave"], 1, 100000, level.fromWave) &&
                level.fromWave <= lastWave)
                fail(where + ".fromWave", "levels go up in waves; " + std::to_string(level.fromWave) +
                                              " comes after " + std::to_string(lastWave));
            if (i == 0 && level.fromWave != 1)
                fail(where + ".fromWave", "the first level starts at wave 1, so every wave has music");
            lastWave = level.fromWave;
            if (!l["layers"].is_array()) {
                fail(where + ".layers", "expected a list of layer names, got " + kindOf(l["layers"]));
                continue;
            }
            for (const Json& name : l["layers"]) {
                // layerIndex works here because readLayers has already filled the track. An empty
                // list passes and gives a level without layers.
                if (!name.is_string() || out.layerIndex(name.get<std::string>()) < 0) {
                    fail(where + ".layers", engine::shortJson(name) + " is not a layer of this track");
                    continue;
                }
                level.layers.push_back(name.get<std::string>());
            }
            out.levels.push_back(std::move(level));
        }
    }

    const std::string& file_;
    const std::string& name_;
    std::vector<DataError>& errors_;
    bool ok_ = true;
};

} // namespace

int MusicTrack::layerIndex(const std::string& layer) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layer) return int(i);
    return -1;
}

// Takes the last level that starts no later than the wave, which needs the rising order readLevels
// enforces: with levels from 1, 5 and 10, wave 7 gets the one from 5. A wave below the first gets
// the first, and a track without levels gives null.
const MusicLevel* MusicTrack::levelFor(int wave) const {
    const MusicLevel* found = nullptr;
    for (const MusicLevel& l : levels)
        if (l.fromWave <= wave || !found) found = &l;
    return found;
}

// Works out the MIDI number, in which A4 is 69, and from it the pitch in equal temperament. A4 is
// 12 * 5 + 9 = 69, so 440 Hz; Bb2 is 12 * 3 + 11 - 1 = 46, about 116.5 Hz. On false, hz is left
// untouched.
bool noteFrequency(const std::string& name, float& hz) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    // The length test runs first, so A# without an octave is refused before its missing digit is
    // read; A44 fails it too.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return false;
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    hz = float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

bool MusicBook::load(engine::Resources& resources, std::vector<DataError>& errors) {
    std::string text;
    if (!resources.read(kResource, text)) {
        errors.push_back({kResource, "", "", "missing; it holds the game's music"});
        return false;
    }
    return parse(kResource, text, errors);
}

// Adds to the tracks already held: one of the same name is replaced, the others stay. Good tracks
// are kept even when another is faulty, so false does not mean that the book is empty.
bool MusicBook::parse(const std::string& file, const std::string& text, std::vector<DataError>& errors) {
    Json j;
    DataError e;
    if (!engine::parseJsonText(file, text, j, e)) {
        errors.push_back(e);
        return false;
    }
    if (!j.is_object()) {
        errors.push_back(
            {file, "", "the top level", "expected an object of tracks by name, got " + kindOf(j)});
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        MusicTrack track;
        if (it.key().empty()) {
            errors.push_back({file, "", "track \"\"", "a track with an empty name"});
            ok = false;
        } else if (TrackReader(file, it.key(), errors).read(it.value(), track)) {
            tracks_[it.key()] = std::move(track);
        } else {
            ok = false;
        }
    }
    return ok;
}

// The pointer leads into the book's own tracks and MusicRenderer holds on to it, so parsing a
// track of that name again would change it under a running render.
const MusicTrack* MusicBook::find(const std::string& name) const {
    auto it = tracks_.find(name);
    return it == tracks_.end() ? nullptr : &it->second;
}

std::vector<std::string> MusicBook::names() const {
    std::vector<std::string> out;
    for (const auto& [name, track] : tracks_) out.push_back(name);
    return out;
}

} // namespace game
