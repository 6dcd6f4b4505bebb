// game_headless: the game without a window, for demos, bots, replays, tests and debugging.
#include <iostream>

#include "app/common/headless_runner.h"

int main(int argc, char** argv) {
    game::RunOptions options;
    std::string error;
    if (!game::parseRunOptions(argc, argv, options, error)) {
        std::cerr << "game_headless: " << error << "\n" << game::runUsage();
        return 2;
    }
    try {
        return game::runHeadless(options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "game_headless: " << e.what() << "\n";
        return 1;
    }
}
