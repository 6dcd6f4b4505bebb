// The browser page's options, read from its address ("?autoplay&seed=7" is "--autoplay --seed 7"):
// the page's script decodes the address with the browser's own reader and hands the game a JSON
// array of argument strings; from there on they read as the desktop's command line. Kept apart from
// the page's calls so every build can read and test them.
#pragma once

#include <string>
#include <vector>

#include "app/client/client_args.h"

namespace game {

// The argument strings of the page's JSON array; anything else in it (not an array, not a text) is
// dropped, since the page's own script made it.
std::vector<std::string> addressArguments(const std::string& json);

// Non-empty, naming the flag, for a desktop option a page has no use for.
std::string refuseDesktopOnly(const std::vector<std::string>& args);

// The whole reading: the arguments, the desktop-only ones refused, the flags, then the house ads'
// settings. False with `error` naming the option.
bool readAddressOptions(const std::string& json, ClientArgs& out, std::string& error);

} // namespace game
