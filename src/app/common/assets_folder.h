// Where the native builds (the desktop game, game_headless, the tests) read the game's data from.
#pragma once

#include <string>

namespace game {

// The GAME_ASSETS environment variable when it is set, else the assets folder of the source tree
// the program was built from.
std::string assetsFolder();

} // namespace game
