// What game_headless checks before a run writes anything: every file it will write can be
// written, every file it reads is there, the scene and scenario exist, and the bot can start the
// match it is asked to play. A bad argument is found here, with a message naming it, so a refused
// run leaves no file created or truncated and no profile touched.
#pragma once

#include <string>

#include "app/common/run_options.h"

namespace engine {
class SettingsStore;
}

namespace game {

struct GameModule;

// The checks that need nothing but the options and the file system. False with `error` naming the
// argument.
bool checkRunArguments(const RunOptions& options, const GameModule& module, std::string& error);

// Whether `path` can take a new file (`--trace` and the like): not a folder, not a file that
// cannot be written, and in a folder that is there and writable. `createsFolders`: missing
// folders on the way are made (the profile), so the nearest one there must be writable.
bool checkWritablePath(const std::string& flag, const std::string& path, bool createsFolders,
                       std::string& error);

// The bot taps Play at the menu, which only clicks for a locked fighter: refuse such a run rather
// than idle at the menu for the bot's whole hour. `profile` holds what the run starts with (the
// profile's values and the --set ones).
bool checkBotCanPlay(const RunOptions& options, const GameModule& module,
                     const engine::SettingsStore& profile, std::string& error);

} // namespace game
