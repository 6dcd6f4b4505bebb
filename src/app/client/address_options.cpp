/*
 * Turns the page's JSON into ClientArgs in stages, each needing the one before: extract the
 * strings, refuse desktop flags, parse the rest, then check the ad settings parsed.
 */
#include "app/client/address_options.h"

#include <algorithm>

#include "platform/json_text.h"
#include "services/house_ad_network.h"

namespace game {

std::vector<std::string> addressArguments(const std::string& json) {
    std::vector<std::string> args;
    nlohmann::json parsed;
    engine::DataError ignored;
    // Unreadable JSON gives an empty list, not an error, so the game starts as if the address had
    // no options.
    if (!engine::parseJsonText("the page's address", json, parsed, ignored, {.comments = false})) return args;
    if (parsed.is_array())
        for (const auto& a : parsed)
            if (a.is_string()) args.push_back(a.get<std::string>());
    return args;
}

std::string refuseDesktopOnly(const std::vector<std::string>& args) {
    // Only whole arguments match; flag + 2 drops the dashes, so "--at" is reported as "at".
    for (const char* flag : {"--screenshot", "--at", "--window", "--profile", "--verbose", "--script"})
        if (std::find(args.begin(), args.end(), flag) != args.end())
            return std::string(flag + 2) + " is a desktop option; the browser build has no use for it";
    return "";
}

bool readAddressOptions(const std::string& json, ClientArgs& out, std::string& error) {
    const std::vector<std::string> args = addressArguments(json);
    if (error = refuseDesktopOnly(args); !error.empty()) return false;
    if (!parseClientArgs(args, out, error)) return false;
    // Needs the parsed values, so out is already filled when this fails.
    if (std::string bad = houseAdOptionsError({out.ads.fill, out.ads.delay, out.ads.fail}); !bad.empty())
        return error = "ads: " + bad, false;
    return true;
}

} // namespace game
