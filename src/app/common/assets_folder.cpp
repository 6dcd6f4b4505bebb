/*
 * Picks the data folder at each call; an empty GAME_ASSETS counts as unset.
 */
#include "app/common/assets_folder.h"

#include <cstdlib>

namespace game {

std::string assetsFolder() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    return GAME_ASSETS_DIR;
}

} // namespace game
