/*
 * Reads a script of JSON lines into a list of ScriptActions sorted by time, and writes an action
 * back as such a line. parseScript cuts the text into lines and skips blanks and comments;
 * parseLine then checks one JSON object and fills one action, using parsePadButtons for pad
 * presses. The first fault stops the reading and travels up as a reason, to which parseScript adds
 * the script's name and line number. toJson and padButtonsText go the other way and must keep to
 * the same key names and spellings, or a recording could not be played back.
 */
#include "app/common/script.h"

#include <algorithm>
#include <cmath>

#include "platform/json_text.h"
#include "platform/text.h"

namespace game {

nlohmann::ordered_json ScriptAction::toJson() const {
    nlohmann::ordered_json j;
    // Rounds to a millionth of a second, so 1.23456789 is written as 1.234568.
    j["at"] = std::round(at * 1e6) / 1e6;
    switch (kind) {
    case Kind::Tap: j["tap"] = {x, y}; break;
    case Kind::Key: j["key"] = engine::keyName(key); break;
    case Kind::Click: j["click"] = object; break;
    // A braced list whose items are all pairs starting with a string becomes a JSON object; the
    // two plain numbers of a tap become an array.
    case Kind::Call: j["call"] = {{"object", object}, {"op", op}, {"arg", arg}}; break;
    case Kind::Focus: j["focus"] = focus; break;
    case Kind::Dump: j["dump"] = label; break;
    case Kind::Quit: j["quit"] = true; break;
    case Kind::Pad: j["pad"] = padButtonsText(pads); break;
    }
    return j;
}

// Clears `out` first and fills it as it goes, so after a false return it may hold the names that
// came before the bad one.
bool parsePadButtons(const std::string& text, std::vector<engine::PadButton>& out) {
    out.clear();
    size_t start = 0;
    // "RT+X" gives "RT", then starts again at 3 for "X". The <= matters for "RT+": start equals
    // the size there, and the empty name after the + is still looked up instead of being dropped.
    while (start <= text.size()) {
        size_t plus = text.find('+', start);
        std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        engine::PadButton b;
        if (!engine::padButtonFromName(name.c_str(), b)) return false;
        out.push_back(b);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return !out.empty();
}

std::string padButtonsText(const std::vector<engine::PadButton>& buttons) {
    std::string text;
    for (engine::PadButton b : buttons)
        text += (text.empty() ? "" : "+") + std::string(engine::padButtonName(b));
    return text;
}

namespace {
// A number that is still a number once the game holds it as a float (1e39 is not).
bool finiteFloat(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<float>()); }

// Fills `a` while checking, so on false it may be half set and must be dropped, as parseScript
// does.
bool parseLine(const nlohmann::json& j, ScriptAction& a, std::string& why) {
    if (!j.is_object()) return why = "a script line is a JSON object", false;
    if (!j.contains("at") || !j["at"].is_number() || !std::isfinite(j["at"].get<double>()) ||
        j["at"].get<double>() < 0)
        return why = "\"at\" must be a number of seconds >= 0", false;
    a.at = j["at"].get<double>();
    int actions = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const nlohmann::json& v = it.value();
        if (k == "at") continue;
        // Every key but "at" counts as an action. The total is judged after the loop, so a faulty
        // action is reported with its own message before a wrong number of them is.
        ++actions;
        if (k == "tap") {
            if (!v.is_array() || v.size() != 2 || !finiteFloat(v[0]) || !finiteFloat(v[1]))
                return why = "\"tap\" must be [x, y] in window pixels", false;
            a.kind = ScriptAction::Kind::Tap;
            a.x = v[0].get<float>();
            a.y = v[1].get<float>();
        } else if (k == "key") {
            if (!v.is_string() || !engine::keyFromName(v.get<std::string>().c_str(), a.key))
                return why = "\"key\" must be one of Left, Right, Escape, E, R", false;
            a.kind = ScriptAction::Kind::Key;
        } else if (k == "click") {
            if (!v.is_string() || v.get<std::string>().empty())
                return why = "\"click\" must be an object path", false;
            a.kind = ScriptAction::Kind::Click;
            a.object = v.get<std::string>();
        } else if (k == "call") {
            if (!v.is_object() || !v.contains("object") || !v["object"].is_string() || !v.contains("op") ||
                !v["op"].is_string())
                return why = "\"call\" must be {\"object\": PATH, \"op\": NAME, \"arg\": VALUE}", false;
            // Refusing other keys catches a misspelt "arg", which would otherwise pass as a call
            // with a null argument.
            for (auto f = v.begin(); f != v.end(); ++f)
                if (f.key() != "object" && f.key() != "op" && f.key() != "arg")
                    return why = "\"call\" has an unknown key " + engine::quotedText(f.key()), false;
            a.kind = ScriptAction::Kind::Call;
            a.object = v["object"].get<std::string>();
            a.op = v["op"].get<std::string>();
            // A missing "arg" and an explicit null come out the same: a null value.
            a.arg = v.contains("arg") ? v["arg"] : nlohmann::json();
            if (!a.arg.is_null() && !a.arg.is_boolean() && !finiteFloat(a.arg) && !a.arg.is_string())
                return why = "\"arg\" must be null, a bool, a number or a text", false;
        } else if (k == "focus") {
            if (!v.is_boolean()) return why = "\"focus\" must be true or false", false;
            a.kind = ScriptAction::Kind::Focus;
            a.focus = v.get<bool>();
        } else if (k == "dump") {
            if (!v.is_string()) return why = "\"dump\" must be a label", false;
            a.kind = ScriptAction::Kind::Dump;
            a.label = v.get<std::string>();
        } else if (k == "pad") {
            if (!v.is_string() || !parsePadButtons(v.get<std::string>(), a.pads))
                return why =
                           std::string("\"pad\" must name pad buttons, joined by + when pressed together: ") +
                           engine::padButtonNames(),
                       false;
            a.kind = ScriptAction::Kind::Pad;
        } else if (k == "quit") {
            // Compared as JSON, so just the boolean true passes; 1 or "true" does not.
            if (v != true) return why = "\"quit\" must be true", false;
            a.kind = ScriptAction::Kind::Quit;
        } else {
            return why = "unknown action " + engine::quotedText(k) +
                         " (tap, key, click, call, focus, dump, quit, pad)",
                   false;
        }
    }
    // Turns away both {"at":1}, with no action, and a line with a tap and a key together, where
    // one `kind` could not hold both.
    if (actions != 1) return why = "each line holds exactly one action besides \"at\"", false;
    return true;
}
} // namespace

// On failure `out` keeps the good lines read before the bad one, still unsorted.
bool parseScript(const std::string& name, const std::string& text, std::vector<ScriptAction>& out,
                 std::string& error) {
    out.clear();
    size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // After the last line `start` goes one past the size to end the loop. A text ending in a
        // newline gives one more, empty line, which is skipped as blank.
        start = nl == std::string::npos ? text.size() + 1 : nl + 1;
        // Counted before blanks and comments are skipped, so the numbers match what an editor
        // shows.
        ++lineNo;
        // Counting \r as a blank lets an empty line of a file with Windows line ends be skipped
        // too.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#' || line.compare(first, 2, "//") == 0) continue;
        ScriptAction a;
        // Sorting loses the place in the file, so each action carries its line for later messages.
        a.line = lineNo;
        std::string why;
        nlohmann::json j;
        engine::DataError bad;
        // One line is one value: no comments inside it, and nothing that could throw past here.
        if (!engine::parseJsonText(name, line, j, bad, {.comments = false})) {
            error = name + ":" + std::to_string(lineNo) + ": not a JSON object: " + bad.message;
            return false;
        }
        if (!parseLine(j, a, why)) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(std::move(a));
    }
    // Lines may come in any order; equal times keep their order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
    return true;
}

} // namespace game
