/*
 * Turns controller files into checked state tables and plays them. AnimationLibrary::get loads a
 * file by name and passes its text to parseAnimationController, which calls get again for a base,
 * so a base is finished before what builds on it. Reader checks values and states, ControllerBuild
 * merges them with the base's and links them by index, and the first fault ends the parse with one
 * message. AnimationPlayback keeps its position in a controller it does not own and relies on what
 * the parse enforced: lengths and speeds above zero, events sorted by time.
 */
#include "platform/animation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/check.h"
#include "platform/json_text.h"
#include "platform/text.h"

namespace engine {
namespace {

// Ordered, so "the first state" means the first one written, not the first alphabetically.
using Json = nlohmann::ordered_json;

std::string fileOf(const std::string& name) { return "animations/" + name + ".json"; }

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v); // enough to tell 0.5000001 from 0.5
    return buf;
}

// What a wrong value was, short enough for one line of a message.
std::string shown(const Json& j) {
    std::string s = j.dump();
    // At most 40 bytes come back: 37 of the value and three dots.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

std::string stateList(const std::vector<AnimationState>& states) {
    std::string s;
    for (const AnimationState& st : states) {
        s += (s.empty() ? "" : ", ") + st.name;
    }
    return s;
}

// The parser keeps one of two equal keys without a word; in a controller that is a copied state whose
// name was never changed, so it must be reported. Follows the parser's events with its own stack.
class DuplicateKeys {
public:
    // Returns true for each event, so the parser keeps everything and the fault is reported after
    // the parse. For {"states": {"idle": {}, "idle": {}}} the second "idle" meets the first in the
    // frame opened under "states", and found says it appears twice there. Later repeats leave that
    // first message alone.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start: {
            std::string owner;
            if (!frames_.empty()) {
                // An array has no keys of its own, so an object inside one takes over the array's
                // owner: a key repeated in an entry of "events" is reported as in "events".
                owner = frames_.back().isObject ? frames_.back().lastKey : frames_.back().owner;
            }
            frames_.push_back({event == Json::parse_event_t::object_start, std::move(owner), {}, {}});
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!frames_.empty()) frames_.pop_back();
            break;
        case Json::parse_event_t::key:
            if (!frames_.empty() && parsed.is_string()) {
                Frame& f = frames_.back();
                f.lastKey = parsed.get<std::string>();
                if (std::find(f.keys.begin(), f.keys.end(), f.lastKey) != f.keys.end() && found.empty()) {
                    found = "key " + quotedText(f.lastKey) + " appears twice " +
                            (f.owner.empty() ? std::string("at the top level") : "in " + quotedText(f.owner));
                }
                f.keys.push_back(f.lastKey);
            }
            break;
        case Json::parse_event_t::value: break;
        }
        return true;
    }

    std::string found;

private:
    struct Frame {
        bool isObject;
        std::string owner; // the key this object or array sits under, for the message
        std::string lastKey;
        std::vector<std::string> keys;
    };
    std::vector<Frame> frames_;
};

struct Reader {
    std::string& error;

    // The result is false in every case, so a check can write its message and leave in one return
    // statement.
    bool fail(const std::string& where, const std::string& what) {
        error = where + what;
        return false;
    }

    // Without this a misspelled optional field, such as "lop" for "loop", would be ignored without
    // a word.
    bool onlyFields(const Json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) {
                known = known || it.key() == a;
            }
            if (known) continue;
            std::string list;
            for (const char* a : allowed) {
                list += (list.empty() ? "" : ", ") + std::string(a);
            }
            return fail(where, "unknown field " + quotedText(it.key()) + " (expected one of: " + list + ")");
        }
        return true;
    }

    // A finite number that stays finite (and, with `positive`, above zero) as a float.
    bool readFloat(const Json& obj, const char* key, const std::string& where, bool positive, float& out) {
        // at throws on an absent key, so callers test contains first.
        const Json& v = obj.at(key);
        const char* expected = positive ? " must be a number > 0, got " : " must be a number, got ";
        if (!v.is_number()) return fail(where, quotedText(key) + expected + shown(v));
        const double d = v.get<double>();
        const float f = static_cast<float>(d);
        // Tested after the narrowing: 1e39 is a fine double but infinite as a float, and 1e-60 is
        // above zero until it becomes 0.
        if (!std::isfinite(f) || (positive && !(f > 0))) {
            return fail(where, quotedText(key) + expected + shown(v));
        }
        out = f;
        return true;
    }

    // Both ends are allowed, so an event may sit exactly at the length. The comparison uses
    // floats, so a time and a length both written 0.1 round alike and match, while the message
    // prints the time as written.
    bool readClipTime(const Json& obj, const std::string& where, float length, float& out) {
        if (!obj.contains("time")) return fail(where, "\"time\" is missing (seconds into the clip)");
        if (!readFloat(obj, "time", where, false, out)) return false;
        const double written = obj.at("time").get<double>();
        if (out < 0) return fail(where, "\"time\" " + number(written) + " is before the clip's start 0");
        if (out > length) {
            return fail(where,
                        "\"time\" " + number(written) + " is beyond the clip length " + number(length));
        }
        return true;
    }

    // The way a number is written picks its type: 3 becomes an int, 3.0 a float. An integer too
    // big for an int is refused rather than turned into a float.
    bool readArg(const Json& v, const std::string& where, AnimArg& out) {
        if (v.is_null()) {
            out = std::monostate{};
        } else if (v.is_boolean()) {
            out = v.get<bool>();
        } else if (v.is_number_integer()) {
            // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
            // be -1 and seem to fit.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                  : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
            if (!fits) return fail(where, "\"arg\" " + shown(v) + " does not fit a 32-bit whole number");
            out = static_cast<int>(v.get<int64_t>());
        } else if (v.is_number()) {
            const float f = static_cast<float>(v.get<double>());
            if (!std::isfinite(f)) return fail(where, "\"arg\" " + shown(v) + " is out of range for a float");
            out = f;
        } else if (v.is_string()) {
            out = v.get<std::string>();
        } else {
            return fail(where, "\"arg\" must be null, a number, a string or a bool, got " + shown(v));
        }
        return true;
    }

    bool readEvents(const Json& list, const std::string& where, AnimationState& st) {
        if (!list.is_array()) {
            return fail(where, "\"events\" must be a list of {time, op, arg}, got " + shown(list));
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& e = list[i];
            const std::string at = where + "event " + std::to_string(i) + ": ";
            if (!e.is_object()) return fail(at, "must be an object {time, op, arg}, got " + shown(e));
            if (!onlyFields(e, {"time", "op", "arg"}, at)) return false;
            AnimationEvent ev;
            if (!readClipTime(e, at, st.length, ev.time)) return false;
            if (!e.contains("op") || !e.at("op").is_string() || e.at("op").get<std::string>().empty()) {
                return fail(at, "\"op\" must name an operation (a non-empty string)");
            }
            ev.op = e.at("op").get<std::string>();
            if (e.contains("arg") && !readArg(e.at("arg"), at, ev.arg)) return false;
            st.events.push_back(std::move(ev));
        }
        // Playback walks events in time order; equal times keep the order they were written in.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return true;
    }

    // Turns rows of a time and named numbers into one track per name. A row at 0 with arm 0 and
    // leg 5 and a row at 1 with arm 30 give arm two samples and leg one; a name left out of a row
    // gets no sample there. Rows are sorted before they are split up, so each track comes out in
    // time order, which the search in poseValue needs.
    bool readPose(const Json& list, const std::string& where, AnimationState& st) {
        if (!list.is_array()) {
            return fail(where, "\"pose\" must be a list of {time, keys}, got " + shown(list));
        }
        struct Key {
            float time;
            // Points into list, which does not change while these rows are in use.
            const Json* keys;
        };
        std::vector<Key> keys;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            const std::string at = where + "pose " + std::to_string(i) + ": ";
            if (!p.is_object()) return fail(at, "must be an object {time, keys}, got " + shown(p));
            if (!onlyFields(p, {"time", "keys"}, at)) return false;
            Key k{0, nullptr};
            if (!readClipTime(p, at, st.length, k.time)) return false;
            if (!p.contains("keys") || !p.at("keys").is_object()) {
                return fail(at, "\"keys\" must be an object of named numbers, like {\"arm\": 30}");
            }
            k.keys = &p.at("keys");
            for (auto it = k.keys->begin(); it != k.keys->end(); ++it) {
                // NAN stands in for a value that is no number, so one isfinite test refuses both
                // that and a number too large for a float.
                const float f = it->is_number() ? static_cast<float>(it->get<double>()) : NAN;
                if (!std::isfinite(f)) {
                    return fail(at,
                                "\"keys\"." + quotedText(it.key()) + " must be a number, got " + shown(*it));
                }
            }
            keys.push_back(k);
        }
        // Stable, so rows at the same time keep their written order. At exactly that time
        // poseValue takes the last of them, which makes two such rows a jump.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        for (const Key& k : keys) {
            for (auto it = k.keys->begin(); it != k.keys->end(); ++it) {
                auto track = std::find_if(st.pose.begin(), st.pose.end(),
                                          [&](const PoseTrack& t) { return t.key == it.key(); });
                // insert returns an iterator to the new track; the old one is no longer valid once
                // the vector has grown.
                if (track == st.pose.end()) track = st.pose.insert(st.pose.end(), PoseTrack{it.key(), {}});
                track->samples.push_back({k.time, static_cast<float>(it->get<double>())});
            }
        }
        return true;
    }

    // The order of the checks matters: length comes first because events and pose are measured
    // against it, and loop comes before next because a looping state may not have one. After a
    // failure st may be half filled, and readOwnStates then drops it.
    bool readState(const std::string& name, const Json& j, const std::string& file, AnimationState& st) {
        const std::string where = file + "state " + quotedText(name) + ": ";
        if (name.empty()) return fail(file, "a state needs a name (\"states\" has a \"\" key)");
        if (!j.is_object()) return fail(where, "must be an object like {\"length\": 0.5}, got " + shown(j));
        if (!onlyFields(j, {"length", "loop", "next", "speed", "events", "pose"}, where)) return false;
        st.name = name;
        if (!j.contains("length")) return fail(where, "\"length\" is missing (the clip's length in seconds)");
        // Above zero, because normalizedTime divides by the length and a clip of length 0 would
        // use up no time in step.
        if (!readFloat(j, "length", where, true, st.length)) return false;
        if (j.contains("loop")) {
            if (!j.at("loop").is_boolean()) {
                return fail(where, "\"loop\" must be true or false, got " + shown(j.at("loop")));
            }
            st.loop = j.at("loop").get<bool>();
        }
        // Above zero as well: step divides by the speed when it carries time over to the next
        // state.
        if (j.contains("speed") && !readFloat(j, "speed", where, true, st.speed)) return false;
        if (j.contains("next")) {
            const Json& n = j.at("next");
            if (!n.is_string() || n.get<std::string>().empty()) {
                return fail(where, "\"next\" must name a state, got " + shown(n));
            }
            if (st.loop) {
                return fail(where, "\"next\" is set on a looping state, which never ends; drop one of them");
            }
            // Stays a name for now. linkNextStates finds the index once the whole list is known,
            // so a state may name one written further down.
            st.next = n.get<std::string>();
        }
        if (j.contains("events") && !readEvents(j.at("events"), where, st)) return false;
        if (j.contains("pose") && !readPose(j.at("pose"), where, st)) return false;
        return true;
    }
};

} // namespace

// Exact match by linear search, -1 when there is none. The parse keeps names unique: repeated keys
// are refused, and a state written under an inherited name takes that state's slot.
int AnimationController::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Blends in a straight line between the two samples around time. Before the first and after the
// last the nearest sample holds, so a looping clip does not blend from its end back to its start.
// With arm 0 at 0 s and 30 at 1 s, time 0.25 gives 0 + 30 * 0.25 = 7.5. A key without a track
// gives fallback.
float poseValue(const AnimationState& state, std::string_view key, float time, float fallback) {
    for (const PoseTrack& track : state.pose) {
        if (track.key != key || track.samples.empty()) continue;
        const std::vector<PoseSample>& s = track.samples;
        auto after = std::upper_bound(s.begin(), s.end(), time,
                                      [](float t, const PoseSample& p) { return t < p.time; });
        if (after == s.begin()) return s.front().value;
        if (after == s.end()) return s.back().value;
        const PoseSample& a = *(after - 1);
        const PoseSample& b = *after; // b.time > time >= a.time, so the span is never zero
        return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
    }
    return fallback;
}

namespace {

// The text as a JSON object: no syntax fault, no runaway nesting, no key written twice.
bool readControllerJson(const std::string& name, const std::string& text, Json& j, Reader& r) {
    const std::string file = fileOf(name) + ": ";
    DataError bad;
    if (!checkJsonText(fileOf(name), text, bad)) {
        // A syntax fault names its own line ("parse error at line 4"); any other (nesting, a number
        // out of range) keeps the helper's "file:line".
        const std::string syntax = "not valid JSON (";
        // rfind with position 0 is a starts-with test.
        if (bad.message.rfind(syntax, 0) != 0) return r.fail(bad.file + ": ", bad.message);
        const std::string reason = bad.message.substr(syntax.size(), bad.message.size() - syntax.size() - 1);
        return r.fail(reason.rfind("parse error", 0) == 0 ? file : bad.file + ": ",
                      "malformed JSON: " + reason);
    }
    DuplicateKeys duplicates;
    try {
        // std::ref is needed because the parser takes its callback by value, and a copy would keep
        // found to itself. The last two arguments turn on exceptions and let the file contain
        // comments.
        j = Json::parse(text, std::ref(duplicates), true, true);
    } catch (const Json::exception& e) { // checked above; kept so no library fault can escape
        return r.fail(file, "malformed JSON: " + std::string(e.what()));
    }
    if (!duplicates.found.empty()) return r.fail(file, duplicates.found);
    if (!j.is_object()) {
        return r.fail(file, "the top level must be an object with \"states\", got " + shown(j));
    }
    return r.onlyFields(j, {"base", "remove", "entry", "states"}, file);
}

// The steps from a parsed file to a controller, in the order the format's rules depend on each
// other: the base first, then what is removed from it, the states written here, and last the links
// between states and the entry, which may name states from either.
struct ControllerBuild {
    // Borrowed, like j, so both must outlive the build.
    Reader& r;
    const Json& j;
    const std::string file;
    AnimationController c;
    const AnimationController* base = nullptr;
    // Holds only names the base has; readOwnStates refuses to define one of them again.
    std::vector<std::string> removed;
    std::vector<bool> inherited; // per state of c: copied from the base, not written here

    bool isRemoved(const std::string& state) const {
        return std::find(removed.begin(), removed.end(), state) != removed.end();
    }

    // Leaves base null when the file names none, and the later steps read that as a controller
    // standing alone. Only a direct self-reference is caught here. A longer ring is found by
    // AnimationLibrary::get, whose message comes back through why.
    bool readBase(const ControllerLookup& findBase) {
        if (!j.contains("base")) return true;
        const Json& b = j.at("base");
        if (!b.is_string() || b.get<std::string>().empty()) {
            return r.fail(file, "\"base\" must name another controller, got " + shown(b));
        }
        c.base = b.get<std::string>();
        if (c.base == c.name) return r.fail(file, "\"base\" names this controller itself");
        if (!findBase) {
            return r.fail(file, "\"base\" " + quotedText(c.base) + " cannot be looked up (no lookup given)");
        }
        std::string why;
        base = findBase(c.base, why);
        if (!base) return r.fail(file, "base " + quotedText(c.base) + ": " + why);
        // readEntry indexes the base's states with its entry, so the range is settled here.
        if (base->states.empty() || base->entry < 0 || base->entry >= static_cast<int>(base->states.size())) {
            return r.fail(file, "base " + quotedText(c.base) + " has no states to inherit (is it parsed?)");
        }
        return true;
    }

    bool readRemoved() {
        if (!j.contains("remove")) return true;
        const Json& list = j.at("remove");
        if (!base) return r.fail(file, "\"remove\" is set but there is no \"base\" to remove states from");
        if (!list.is_array()) {
            return r.fail(file, "\"remove\" must be a list of state names, got " + shown(list));
        }
        for (const Json& n : list) {
            if (!n.is_string()) return r.fail(file, "\"remove\" must list state names, got " + shown(n));
            const std::string s = n.get<std::string>();
            // A name the base lacks is refused, so a typing slip cannot leave the unwanted state
            // in place unnoticed.
            if (base->findState(s) < 0) {
                return r.fail(file, "\"remove\" names " + quotedText(s) + ", which base " +
                                        quotedText(c.base) +
                                        " does not have (its states: " + stateList(base->states) + ")");
            }
            removed.push_back(s);
        }
        return true;
    }

    // Copies whole states, including the nextIndex they had in the base. Those indexes may no
    // longer fit: removing the first of idle, walk and run moves run from 2 to 1, so
    // linkNextStates looks them up again by name.
    void inheritStates() {
        if (!base) return;
        for (const AnimationState& st : base->states) {
            if (isRemoved(st.name)) continue;
            c.states.push_back(st);
            inherited.push_back(true);
        }
    }

    // A state written under an inherited name replaces the whole state in its old slot; the fields
    // are not merged. Over a base of idle and walk, a file with walk and jump ends up with idle,
    // its own walk, then jump. With a base, "states" may be left out.
    bool readOwnStates() {
        if (!j.contains("states")) {
            return base || r.fail(file, "\"states\" is missing (a controller needs at least one state)");
        }
        const Json& states = j.at("states");
        if (!states.is_object()) {
            return r.fail(file, "\"states\" must be an object of named states, got " + shown(states));
        }
        for (auto it = states.begin(); it != states.end(); ++it) {
            if (isRemoved(it.key())) {
                return r.fail(file,
                              "state " + quotedText(it.key()) +
                                  " is both removed and defined; defining it already replaces the base's");
            }
            AnimationState st;
            if (!r.readState(it.key(), it.value(), file, st)) return false;
            const int at = c.findState(st.name);
            if (at >= 0) {
                c.states[at] = std::move(st);
                inherited[at] = false;
            } else {
                c.states.push_back(std::move(st));
                // inherited grows together with c.states, because linkNextStates reads both with
                // the same index.
                inherited.push_back(false);
            }
        }
        return true;
    }

    // readOwnStates has only checked that the field is there when no base is given. An empty
    // "states" object, or a base whose states were all removed, gets this far.
    bool haveStates() {
        if (!c.states.empty()) return true;
        return r.fail(file, base ? "no states are left after \"remove\"; keep or define at least one"
                                 : "\"states\" is empty (a controller needs at least one state)");
    }

    // Has to run after the merge, when positions are final. Inherited states are linked here too,
    // so one whose target was removed fails unless its own definition is replaced.
    bool linkNextStates() {
        for (size_t i = 0; i < c.states.size(); ++i) {
            AnimationState& st = c.states[i];
            if (st.next.empty()) continue;
            st.nextIndex = c.findState(st.next);
            if (st.nextIndex >= 0) continue;
            const std::string where = file + "state " + quotedText(st.name) +
                                      (inherited[i] ? " (from base " + quotedText(c.base) + ")" : "") + ": ";
            if (isRemoved(st.next)) {
                return r.fail(where, "\"next\" names " + quotedText(st.next) + ", which \"remove\" drops");
            }
            return r.fail(where, "\"next\" names " + quotedText(st.next) +
                                     ", which is not a state here (states: " + stateList(c.states) + ")");
        }
        return true;
    }

    // A written entry wins, then the base's, which is found again by name because removals shift
    // the indexes. A controller with neither keeps the initial value of entry.
    bool readEntry() {
        if (j.contains("entry")) {
            const Json& e = j.at("entry");
            if (!e.is_string()) return r.fail(file, "\"entry\" must name a state, got " + shown(e));
            c.entry = c.findState(e.get<std::string>());
            if (c.entry >= 0) return true;
            return r.fail(file, "\"entry\" names " + quotedText(e.get<std::string>()) +
                                    ", which is not a state here (states: " + stateList(c.states) + ")");
        }
        if (!base) return true;
        const std::string& inheritedEntry = base->states[base->entry].name;
        c.entry = c.findState(inheritedEntry);
        if (c.entry >= 0) return true;
        return r.fail(file, "base " + quotedText(c.base) + " starts in " + quotedText(inheritedEntry) +
                                ", which \"remove\" drops; set \"entry\"");
    }
};

} // namespace

// out is assigned only after the last check, so a failed parse leaves the caller's controller as
// it was. The steps stop at the first failure, so no later one overwrites error.
bool parseAnimationController(const std::string& name, const std::string& text,
                              const ControllerLookup& findBase, AnimationController& out,
                              std::string& error) {
    Reader r{error};
    Json j;
    if (!readControllerJson(name, text, j, r)) return false;
    // The initializers follow the order of ControllerBuild's fields; c, base, removed and
    // inherited start out empty.
    ControllerBuild b{r, j, fileOf(name) + ": ", {}, nullptr, {}, {}};
    b.c.name = name;
    if (!b.readBase(findBase) || !b.readRemoved()) return false;
    b.inheritStates();
    if (!b.readOwnStates() || !b.haveStates() || !b.linkNextStates() || !b.readEntry()) return false;
    out = std::move(b.c);
    return true;
}

// Returns the cached controller, or loads it together with its bases through the lookup passed to
// the parser. loading_ holds the names in progress: when a has base b and b has base a, the third
// call finds a there and reports a -> b -> a. Failures are not cached, so a later call reads the
// source again.
const AnimationController* AnimationLibrary::get(const std::string& name, std::string& error) {
    auto found = loaded_.find(name);
    if (found != loaded_.end()) return found->second.get();
    auto cycleStart = std::find(loading_.begin(), loading_.end(), name);
    if (cycleStart != loading_.end()) {
        error = "base cycle: ";
        // Starts at the repeated name, so a controller that merely leads into the ring stays out
        // of the message.
        for (auto it = cycleStart; it != loading_.end(); ++it) {
            error += *it + " -> ";
        }
        error += name;
        return nullptr;
    }
    std::string text;
    if (!source_ || !source_(name, text)) {
        error = fileOf(name) + " was not found";
        return nullptr;
    }
    auto controller = std::make_unique<AnimationController>();
    loading_.push_back(name);
    const bool ok = parseAnimationController(
        name, text, [this](const std::string& n, std::string& e) { return get(n, e); }, *controller, error);
    // Popped on success and failure alike; a name left behind would make the next request for it
    // look like a cycle.
    loading_.pop_back();
    if (!ok) return nullptr;
    // The map holds unique_ptrs, so the address handed out stays the same when more controllers
    // are added. The library keeps ownership.
    return loaded_.emplace(name, std::move(controller)).first->second.get();
}

// ---- playback -----------------------------------------------------------------------------------

AnimationPlayback::AnimationPlayback(const AnimationController& controller) : controller_(&controller) {
    // Only the controller's address is kept, so it must outlive the playback. The clamp covers a
    // controller with an entry out of range.
    if (GAME_CHECK(!controller.states.empty(),
                   "AnimationPlayback needs a controller with states; parse it first"))
        enter(std::clamp(controller.entry, 0, static_cast<int>(controller.states.size()) - 1));
}

const AnimationState* AnimationPlayback::state() const {
    return state_ >= 0 ? &controller_->states[state_] : nullptr;
}

const std::string& AnimationPlayback::stateName() const {
    // Gives the returned reference something that outlives the call.
    static const std::string none;
    return state_ >= 0 ? controller_->states[state_].name : none;
}

bool AnimationPlayback::isInState(std::string_view stateName) const {
    return state_ >= 0 && controller_->states[state_].name == stateName;
}

float AnimationPlayback::normalizedTime() const {
    if (state_ < 0) return 0;
    // Whole loops plus the fraction of the current one: 2 loops and 0.25 s into a 0.5 s clip give
    // 2.5.
    return static_cast<float>(loops_) + time_ / controller_->states[state_].length;
}

bool AnimationPlayback::isFinished() const {
    const AnimationState* s = state();
    return s && !s->loop && time_ >= s->length; // with a "next", the end is never where it stays
}

// An unknown name changes nothing. A known one restarts even the state already playing, and its
// events wait for a later advance or pass. Raising plays_ tells a step in progress that its state
// was replaced from inside a callback.
bool AnimationPlayback::play(std::string_view stateName) {
    const int index = controller_ ? controller_->findState(stateName) : -1;
    if (index < 0) return false;
    ++plays_;
    enter(index);
    return true;
}

// Leaves plays_ alone, so step can follow a "next" link without taking it for a play() call.
void AnimationPlayback::enter(int stateIndex) {
    state_ = stateIndex;
    time_ = 0;
    loops_ = 0;
    cursor_ = 0;
}

// A dt of 0 is allowed and still fires events due at the current time, such as one at 0 right
// after play().
void AnimationPlayback::advance(float dt, AnimationEventSink& sink) {
    if (state_ < 0) return;
    if (!GAME_CHECK(!advancing_, "AnimationPlayback::advance was called from inside an animation event; "
                                 "only play() may be called there"))
        return;
    if (!GAME_CHECK(std::isfinite(dt) && dt >= 0,
                    "AnimationPlayback::advance needs a finite dt >= 0; pass the frame's delta time"))
        return;
    advancing_ = true;
    step(dt, sink);
    advancing_ = false;
}

// Spends dt in passes, each running to the target time or the clip's end. Take a looping 1 s clip
// at speed 2, now at 0.75 s, with dt 0.5: that is 1 clip second and a target of 1.75, so events up
// to 1 fire, 0.75 is left over and loops_ goes up by one. The second pass fires events from 0 to
// 0.75 and stops there.
void AnimationPlayback::step(float dt, AnimationEventSink& sink) {
    const uint32_t plays = plays_;
    const AnimationState* s = &controller_->states[state_];
    float clip = dt * s->speed; // clip seconds of `s` still to play
    for (int passes = 0;;) {
        const float target = time_ + clip;
        // A target exactly on the end counts as reaching it. A looping clip then fires events at
        // its length and, in the next pass with nothing left to play, those at time 0.
        const bool reachesEnd = target >= s->length;
        const float limit = reachesEnd ? s->length : target;
        while (cursor_ < s->events.size() && s->events[cursor_].time <= limit) {
            // The cursor moves on before the call, so an event that stops the step does not fire
            // twice and a play() in the sink can reset the cursor to 0.
            const AnimationEvent& event = s->events[cursor_++];
            time_ = event.time; // so the sink sees the playback where the event is
            const bool goOn = sink.onEvent(s->name, event);
            // After play() the fields belong to the new state, and the rest of dt is dropped. When
            // onEvent returns false, time_ stays at this event and those after it wait for the
            // next advance.
            if (plays_ != plays || !goOn) return;
        }
        if (!reachesEnd) {
            time_ = target;
            return;
        }
        float leftover = target - s->length;
        if (s->loop) {
            time_ = 0;
            cursor_ = 0;
            ++loops_;
        } else if (s->nextIndex < 0 || s->nextIndex >= static_cast<int>(controller_->states.size())) {
            // Later calls end up here again with the cursor past the last event, so nothing fires
            // twice.
            time_ = s->length;
            return;
        } else {
            // Leftover clip seconds turn back into real seconds and then into the new state's
            // pace: 0.5 at speed 2 is 0.25 s, which is 1 clip second at speed 4.
            const float seconds = leftover / s->speed;
            enter(s->nextIndex);
            s = &controller_->states[state_];
            leftover = seconds * s->speed;
            // Sent after enter, so the sink sees the new state and may call play() itself, which
            // the next line checks.
            sink.onStateChanged(s->name);
            if (plays_ != plays) return;
        }
        // Bounds the work of one call: a 0.001 s loop with dt 1 would want about 1000 passes. Time
        // still left at the limit is dropped.
        if (++passes >= kMaxPassesPerAdvance) return;
        clip = leftover;
    }
}

} // namespace engine
