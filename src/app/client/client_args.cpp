/*
 * Turns the argument list into a ClientArgs, then answers from it when the screenshot is taken,
 * when the run ends and which kind of profile it keeps. Parsing walks the list once; a branch
 * fills its option or stops with false and a message in `error`. Flags that clash are compared
 * only after the whole list is read, so their order does not matter. The timing functions rely on
 * that check having passed.
 */
#include "app/client/client_args.h"
#include "platform/text.h"

#include <fmt/format.h>

namespace game {

const char* clientUsage() {
    return "usage: game [--scene N | --scenario NAME] [--seed S] [--fighter ID] [--autoplay] [--profile "
           "PATH]\n"
           "            [--ads fill=1,delay=0.5,fail=0] [--screenshot FILE.png [--at SECONDS]] [--seconds "
           "T]\n"
           "            [--stats] [--script FILE] [--verbose] [--fullscreen] [--window WIDTHxHEIGHT]\n";
}

namespace {
constexpr double kDefaultScreenshotAt = 2;

bool refuseContradictions(const ClientArgs& o, std::string& error) {
    // The comma operator stores the message first and then yields false, so one return statement
    // does both; the parser below uses the same form.
    if (o.scene != 0 && !o.scenario.empty())
        return error = "--scene and --scenario both choose the start; give one of them", false;
    if (o.at && o.screenshot.empty())
        return error = "--at says when to take a --screenshot, and none is asked for", false;
    // The small slack lets equal times through: --at 5 with --seconds 5 passes, --at 6 with
    // --seconds 5 is refused.
    if (o.at && o.seconds && *o.at > *o.seconds + 1e-9)
        return error = "--at " + fmt::format("{:g}", *o.at) + " is after the run ends (--seconds " +
                       fmt::format("{:g}", *o.seconds) + ")",
               false;
    return true;
}
} // namespace

double screenshotSeconds(const ClientArgs& o) {
    if (o.screenshot.empty()) return 0;
    // With --seconds 8 and no --at the picture is taken at 8, the run's last moment; with neither
    // it is taken at 2.
    return o.at ? *o.at : (o.seconds ? *o.seconds : kDefaultScreenshotAt);
}

double runSeconds(const ClientArgs& o) {
    if (o.seconds) return *o.seconds;
    // Without --seconds the screenshot ends the run, so --at 3 gives 3; with no screenshot either,
    // this is 0 and the run has no set end.
    return screenshotSeconds(o);
}

bool keepsThrowAwayProfile(const ClientArgs& o) {
    // A profile named on the command line is kept whatever the other flags say.
    return o.profile.empty() && (!o.screenshot.empty() || o.seconds || !o.script.empty());
}

// Fields whose flags are absent keep what the caller put in `o`, and a refusal midway leaves the
// earlier flags' values in it.
bool parseClientArgs(const std::vector<std::string>& args, ClientArgs& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving `i` on makes the loop skip the value. `a` still refers to the flag, so later
            // messages name it correctly. The next argument is taken even if it looks like a flag
            // itself.
            v = args[++i];
            return true;
        };
        long long n = 0;
        double d = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (!value()) return false;
            if (!parseInt(v, 0, 1000, n))
                return error = "--scene: expected a scene number, got " + engine::quotedText(v), false;
            o.scene = int(n);
        } else if (a == "--scenario") {
            if (!value()) return false;
            if (v.empty()) return error = "--scenario: expected a scenario name, got an empty one", false;
            o.scenario = v;
        } else if (a == "--seed") {
            if (!value()) return false;
            // The number is read as signed, so INT64_MAX is the largest seed and the cast below
            // cannot change it.
            if (!parseInt(v, 0, INT64_MAX, n))
                return error = "--seed: expected a whole number >= 0, got " + engine::quotedText(v), false;
            o.seed = uint64_t(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--ads") {
            if (!value() || !parseAdsOptions(v, o.ads, error)) return false;
        } else if (a == "--screenshot") {
            if (!value()) return false;
            if (v.empty()) return error = "--screenshot: expected a file name", false;
            o.screenshot = v;
        } else if (a == "--at" || a == "--seconds") {
            if (!value()) return false;
            // Written as !(d > 0) so that NaN, which fails every comparison, is refused too.
            if (!parseDouble(v, d) || !(d > 0) || d > 1e6)
                return error = a + ": expected seconds above 0, got " + engine::quotedText(v), false;
            (a == "--at" ? o.at : o.seconds) = d;
        } else if (a == "--fighter") {
            if (!value()) return false;
            if (!parseFighterId(v, o.fighter, error)) return false;
        } else if (a == "--profile") {
            if (!value()) return false;
            if (v.empty()) return error = "--profile: expected a file path, got an empty one", false;
            o.profile = v;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--script") {
            if (!value()) return false;
            if (v.empty()) return error = "--script: expected a file name", false;
            o.script = v;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            if (!value()) return false;
            // 1280x720 splits into 1280 and 720. The npos test must come first, because npos + 1
            // wraps to 0.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), 320, 16384, w) ||
                !parseInt(v.substr(x + 1), 200, 16384, h))
                return error =
                           "--window: expected WIDTHxHEIGHT such as 1280x720, got " + engine::quotedText(v),
                       false;
            // Set only once both halves have parsed, so a refused size changes neither.
            o.width = int(w);
            o.height = int(h);
        } else {
            return error = "unknown flag " + engine::quotedText(a), false;
        }
    }
    return refuseContradictions(o, error);
}

} // namespace game
