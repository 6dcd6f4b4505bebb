// The command line of the windowed game (desktop; the browser build reads the same options from
// its address, "?autoplay&seed=7").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/run_options.h"

namespace game {

struct ClientArgs {
    int scene = 0;
    std::string scenario;
    std::optional<uint64_t> seed; // none: a new seed each run
    bool autoplay = false;
    AdsOptions ads;
    std::optional<int> fighter;    // the fighter of the next match, as picking it at the menu does
    std::string profile;           // the profile's file; empty: the player's own (a throw-away one for
                                   // --screenshot and --seconds runs)
    std::string screenshot;        // write the frame shown at `at` seconds to this PNG, then quit
    std::optional<double> at;      // default: --seconds if given, else 2
    std::optional<double> seconds; // quit after this many seconds of play
    bool stats = false;            // print frame-time figures at exit
    std::string script;            // presses (tap, key and quit lines) that arrive as window events
    bool verbose = false;          // the game's debug log on the console
    bool fullscreen = false;
    int width = 1280, height = 720; // the window's first size
    bool help = false;
};

// Reads the flags and refuses what cannot go together (--scene with --scenario, --at without
// --screenshot or after --seconds), naming the flags.
bool parseClientArgs(const std::vector<std::string>& args, ClientArgs& out, std::string& error);
const char* clientUsage();

// When the screenshot is taken (0: none) and when the run ends (0: when the window is closed).
double screenshotSeconds(const ClientArgs& args);
double runSeconds(const ClientArgs& args);
// Runs for a picture or a set time are tools, not play: they keep a throw-away profile.
bool keepsThrowAwayProfile(const ClientArgs& args);

} // namespace game
