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
    std::string screenshot; // write the frame shown at `at` seconds to this PNG, then quit
    double at = 2;
    std::optional<double> seconds; // quit after this many seconds of play
    bool stats = false;             // print frame-time figures at exit
    bool fullscreen = false;
    int width = 1280, height = 720; // the window's first size
    bool help = false;
};

bool parseClientArgs(const std::vector<std::string>& args, ClientArgs& out, std::string& error);
const char* clientUsage();

} // namespace game
