// game_headless's whole run: options in, trace and summary out, exit code back.
//   0  the run ended as asked (its time ran out, the script or the game quit, the bot finished)
//   1  an engine or data error (a broken scene, template, controller or table)
//   2  bad arguments or a bad script, with a message naming the argument or the line
#pragma once

#include <ostream>

#include "app/common/run_options.h"

namespace game {

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

} // namespace game
