// The command lines: the runner's (game_headless) and the desktop game's, each given the bytes as
// its arguments. A command line has no file: a refusal names the option it refuses instead.
#include <vector>

#include "app/client/client_args.h"
#include "app/common/run_options.h"
#include "support/arguments.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = fuzz::splitArguments(data, size);
    std::vector<const char*> argv{"game_headless"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    game::RunOptions run;
    std::string error;
    if (!game::parseRunOptions(int(argv.size() - 1), argv.data(), run, error))
        fuzz::requireNamed("game_headless's command line", error, "", fuzz::namesAnOption(error, args));

    game::ClientArgs client;
    error.clear();
    if (!game::parseClientArgs(args, client, error))
        fuzz::requireNamed("the desktop game's command line", error, "", fuzz::namesAnOption(error, args));
    else
        (void)game::runSeconds(client);
    return 0;
}
