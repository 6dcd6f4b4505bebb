/*
 * Turns the JSON text of sound clips into a map of checked clip records and answers lookups by
 * name. Loading fetches the text and hands it to parsing, which runs one short-lived reader per
 * entry; a record enters the map only if its reader found no fault. Faults from every stage are
 * appended to the caller's list, so one pass can report many of them. Lookups see only what has
 * been parsed before, and a failed load can still leave usable clips behind.
 */
#include "presentation/sound/sound_catalogue.h"

#include <cmath>

#include "platform/resources.h"

namespace game {

using engine::DataError;
using nlohmann::json;

namespace {

std::string kindOf(const json& j) { return engine::detail::jsonKind(j); }

// A number that stays a number as a float (1e39 does not).
bool isFinite(const json& v) { return v.is_number() && std::isfinite(v.get<float>()); }

// Reads one clip's entry; appends a fault per bad key and returns whether there was none.
class ClipReader {
public:
    // Keeps references only, so the file name, the clip name and the error list must outlive the
    // reader. Use one reader per clip: a fault clears ok_ and nothing sets it again.
    ClipReader(const std::string& file, const std::string& name, std::vector<DataError>& errors)
        : file_(file), name_(name), errors_(errors) {}

    // `out` may be partly filled when this returns false, so the caller must discard it then.
    bool read(const json& j, SoundClipInfo& out) {
        out.name = name_;
        // Must come before the loop, because asking a JSON iterator for its key throws on anything
        // but an object.
        if (!j.is_object()) {
            fail("", "expected an object with at least \"length\", got " + kindOf(j));
            return false;
        }
        // Doesn't return, so faults in the clip's other keys are reported in the same run.
        if (!j.contains("length")) fail("length", "missing; every clip needs its length in seconds");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            if (key == "length") {
                // number() reports its own fault and returns false, which skips the range test, so
                // a bad value gives one error. A length of 30 passes; 0 and 30.5 fail.
                if (number(key, v, out.length) &&
                    !(out.length > 0 && out.length <= SoundClipInfo::kMaxSeconds))
                    fail(key, "needs a positive number of seconds up to " +
                                  std::to_string(int(SoundClipInfo::kMaxSeconds)) + ", got " + v.dump());
            } else if (key == "description") {
                if (v.is_string())
                    out.description = v.get<std::string>();
                else
                    fail(key, "expected a text, got " + kindOf(v));
            } else if (key == "wave") {
                readWave(v, out.wave);
            } else if (key == "pitch") {
                readPitch(v, out);
            } else if (key == "noise") {
                if (number(key, v, out.noise) && (out.noise < 0 || out.noise > 1))
                    fail(key, "needs a share from 0 to 1, got " + v.dump());
            } else if (key == "envelope") {
                readEnvelope(v, out);
            } else if (key == "steps") {
                readSteps(v, out.steps);
            } else if (key == "filter") {
                if (number(key, v, out.filter) && !(out.filter > 0))
                    fail(key, "needs a positive cut-off in Hz, got " + v.dump());
            } else {
                // An unknown key is a fault, so a misspelt "filtr" is reported instead of leaving
                // the clip silently unfiltered.
                fail(key, "unknown key; a clip has length, description, wave, pitch, noise, envelope, "
                          "steps, filter");
            }
        }
        return ok_;
    }

private:
    void fail(const std::string& key, const std::string& message) {
        ok_ = false;
        std::string where = "clip \"" + name_ + "\"";
        if (!key.empty()) where += ": " + key;
        errors_.push_back({file_, "", where, message});
    }

    // Writes `out` only for a finite number; range checks are left to the caller and run after the
    // value is stored.
    bool number(const std::string& key, const json& v, float& out) {
        if (!isFinite(v)) {
            fail(key, v.is_number() ? "the number " + v.dump() + " is out of range"
                                    : "expected a number, got " + kindOf(v));
            return false;
        }
        out = v.get<float>();
        return true;
    }

    void readWave(const json& v, std::string& out) {
        static const char* const kWaves[] = {"sine", "square", "triangle", "saw", "noise"};
        if (v.is_string())
            for (const char* w : kWaves)
                if (v.get<std::string>() == w) {
                    out = w;
                    return;
                }
        fail("wave", "expected one of sine, square, triangle, saw, noise, got " + v.dump());
    }

    // One frequency, or [from, to] for a sweep.
    void readPitch(const json& v, SoundClipInfo& out) {
        // The size is tested before v[0] and v[1] are touched, since indexing past the end of a
        // const JSON array is undefined.
        bool shaped = isFinite(v) || (v.is_array() && v.size() == 2 && isFinite(v[0]) && isFinite(v[1]));
        if (shaped) {
            // A single number fills both ends: 440 gives 440 to 440, a steady pitch, while [180,
            // 60] falls from 180 to 60.
            out.pitchFrom = v.is_number() ? v.get<float>() : v[0].get<float>();
            out.pitchTo = v.is_number() ? out.pitchFrom : v[1].get<float>();
        }
        if (!shaped || !(out.pitchFrom > 0) || !(out.pitchTo > 0))
            fail("pitch", "expected a frequency in Hz or [from, to], both positive, got " + v.dump());
    }

    void readSteps(const json& v, std::vector<float>& out) {
        bool ok = v.is_array() && !v.empty();
        // Once `ok` is false the `&&` stops the conversion, which would throw on a text element.
        if (ok)
            for (const json& f : v) ok = ok && isFinite(f) && f.get<float>() > 0;
        if (!ok) {
            fail("steps", "expected a list of frequencies in Hz, each positive, got " + v.dump());
            return;
        }
        out.clear();
        for (const json& f : v) out.push_back(f.get<float>());
    }

    void readEnvelope(const json& v, SoundClipInfo& out) {
        if (!v.is_object()) {
            fail("envelope", "expected {attack, decay, sustain, release}, got " + kindOf(v));
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string key = "envelope." + it.key();
            // Picks the field to fill by key; the pointer later also tells which range applies.
            // Keys left out keep the defaults of SoundClipInfo.
            float* target = it.key() == "attack"    ? &out.attack
                            : it.key() == "decay"   ? &out.decay
                            : it.key() == "sustain" ? &out.sustain
                            : it.key() == "release" ? &out.release
                                                    : nullptr;
            if (!target) {
                fail(key, "unknown key; an envelope has attack, decay, sustain, release");
                continue;
            }
            if (!number(key, it.value(), *target)) continue;
            // Only sustain has an upper limit: 1.5 is a fault there but a valid release of one and
            // a half seconds.
            if (*target < 0 || (target == &out.sustain && *target > 1))
                fail(key, target == &out.sustain ? "needs a level from 0 to 1, got " + it.value().dump()
                                                 : "needs seconds, 0 or more, got " + it.value().dump());
        }
    }

    const std::string& file_;
    const std::string& name_;
    std::vector<DataError>& errors_;
    bool ok_ = true;
};

} // namespace

bool SoundCatalogue::load(engine::Resources& resources, std::vector<DataError>& errors) {
    std::string text;
    if (!resources.read(kResource, text)) {
        errors.push_back({kResource, "", "", "missing; it lists every sound clip the game ships"});
        return false;
    }
    return parse(kResource, text, errors);
}

// Adds to the clips already held: a sound entry replaces one of the same name, a faulty entry
// leaves it as it was.
bool SoundCatalogue::parse(const std::string& file, const std::string& text, std::vector<DataError>& errors) {
    json j;
    DataError e;
    if (!engine::parseJsonText(file, text, j, e)) {
        errors.push_back(e);
        return false;
    }
    if (!j.is_object()) {
        errors.push_back(
            {file, "", "the top level", "expected an object of clips by name, got " + kindOf(j)});
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().empty()) {
            errors.push_back({file, "", "clip \"\"", "a clip with an empty name"});
            ok = false;
            continue;
        }
        // Filled as a local and moved into the map only on success, so half-read clips never
        // become visible.
        SoundClipInfo info;
        if (ClipReader(file, it.key(), errors).read(it.value(), info))
            clips_[it.key()] = std::move(info);
        else
            ok = false;
    }
    return ok;
}

std::vector<std::string> SoundCatalogue::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, info] : clips_) out.push_back(name);
    return out;
}

// The pointer refers into the map, so it lasts no longer than the catalogue, and a later parse of
// the same name changes what it shows.
const SoundClipInfo* SoundCatalogue::find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

float SoundCatalogue::length(const std::string& name) const {
    const SoundClipInfo* c = find(name);
    return c ? c->length : 0;
}

} // namespace game
