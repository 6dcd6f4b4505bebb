// Scripts for the headless runner: JSON lines, each with "at" (unscaled seconds since the start;
// the action happens in the first frame at or after it) and one action:
//   {"at":1.5,"tap":[1400,300]}   {"at":2,"key":"Left"}   {"at":3,"click":"Canvas/Pause"}
//   {"at":4,"call":{"object":"Player","op":"UseSkill","arg":null}}
//   {"at":5,"focus":false}   {"at":6,"dump":"label"}   {"at":7,"quit":true}
//   {"at":8,"pad":"A"}   {"at":9,"pad":"RT+X"}   (game-pad buttons pressed together for one frame)
// Blank lines and lines starting with # or // are skipped.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input.h"

namespace game {

struct ScriptAction {
    enum class Kind { Tap, Key, Click, Call, Focus, Dump, Quit, Pad };
    double at = 0;
    Kind kind = Kind::Tap;
    float x = 0, y = 0; // tap: window pixels, origin top left
    engine::Key key = engine::Key::Left;
    std::string object; // click, call
    std::string op;     // call
    nlohmann::json arg; // call
    bool focus = true;
    std::string label;                   // dump
    std::vector<engine::PadButton> pads; // pad: pressed in the same frame
    int line = 0;

    // The action as one script line again (recording).
    nlohmann::ordered_json toJson() const;
};

// Parses a whole script; on the first bad line returns false and names it in `error`.
// Pad buttons as a script names them: "A", "LT+X" (names of engine::padButtonName joined by +).
bool parsePadButtons(const std::string& text, std::vector<engine::PadButton>& out);
std::string padButtonsText(const std::vector<engine::PadButton>& buttons);

bool parseScript(const std::string& name, const std::string& text, std::vector<ScriptAction>& out,
                 std::string& error);

} // namespace game
