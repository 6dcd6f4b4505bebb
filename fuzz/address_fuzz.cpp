// The browser page's address options: the bytes as the JSON array of arguments the page's script
// hands the game, read the way the page reads them. A refusal names the option it refuses.
#include "app/client/address_options.h"
#include "support/arguments.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json = fuzz::text(data, size);
    game::ClientArgs args;
    std::string error;
    if (!game::readAddressOptions(json, args, error)) {
        // The page words a refusal by the option's name, with or without its dashes ("profile is a
        // desktop option").
        bool named = error.find("unknown") != std::string::npos;
        for (const std::string& a : game::addressArguments(json))
            if (a.size() > 2 && a.rfind("--", 0) == 0 && error.find(a.substr(2)) != std::string::npos)
                named = true;
        fuzz::requireNamed("the page's address", error, "", named);
    }
    return 0;
}
