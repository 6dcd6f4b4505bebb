/*
 * Turns the words of a command line into a RunOptions, refusing bad ones with a message fit to
 * print. parseRunOptions walks argv once and hands each flag's text to the small parsers here; the
 * first failure ends the walk, with `error` filled and the options read so far left in place. The
 * two fighter checks are separate because they need the assets and the opened profile, which
 * parsing does not have. They answer with a message, and an empty string means there is nothing to
 * object to. Nothing is kept between calls.
 */
#include "app/common/run_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/common/game_module.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace game {

// The whole text must be used up: "12" passes, while "12x" stops at the x and fails. `out` is
// written last, so a failed call leaves the caller's value alone.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // left there would make a good number fail.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Refusing infinity and NaN here also covers overflow, since strtod turns 1e999 into infinity.
    // Callers rely on it: NaN compares false with both ends of a range and would slip through
    // their checks.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The upper bound of 9999 is just a limit on the text; the real roster size is compared later in
// fighterOutsideRoster.
bool parseFighterId(const std::string& s, std::optional<int>& out, std::string& error) {
    long long n = 0;
    if (!parseInt(s, 0, 9999, n))
        return error =
                   "--fighter: expected a fighter id (a whole number from 0), got " + engine::quotedText(s),
               false;
    out = int(n);
    return true;
}

std::string fighterOutsideRoster(const GameModule& module, engine::Resources& assets,
                                 std::optional<int> fighter) {
    // With no fighter asked for, or a module that cannot count its fighters, there is nothing to
    // compare.
    if (!fighter || !module.fighterCount) return "";
    const int count = module.fighterCount(assets);
    if (*fighter < count) return "";
    // An empty roster gets its own message, as the range below would read "0 to -1".
    if (count == 0) return "--fighter " + std::to_string(*fighter) + ": the game's roster has no fighters";
    return "--fighter " + std::to_string(*fighter) + ": the roster has fighters 0 to " +
           std::to_string(count - 1);
}

std::string lockedFighterForBot(const GameModule& module, const engine::SettingsStore& profile,
                                std::optional<int> fighter, const std::string& howToUnlock) {
    // The check needs both a module that locks fighters and one that has a bot; without either it
    // has no objection.
    if (!module.fighterUnlocked || !module.makeBot) return "";
    // The flag wins over the profile, and the message names whichever of the two supplied the id.
    const int id = fighter ? *fighter : profile.getInt("currentId");
    if (module.fighterUnlocked(profile, id)) return "";
    const std::string n = std::to_string(id);
    return std::string(fighter ? "--fighter " : "the profile's currentId ") + n + ": fighter " + n +
           " is locked, so the bot cannot start a match at the menu; " + howToUnlock;
}

const char* runUsage() {
    return "usage: game_headless [--scene N] [--seed S] [--fighter ID] [--profile PATH] [--set "
           "KEY=VALUE]...\n"
           "                     [--now 2026-12-23T10:00:00Z] [--script FILE] [--trace FILE|-] [--seconds "
           "T]\n"
           "                     [--autoplay] [--record FILE] [--dump FILE] [--ads fill=1,delay=0.5,fail=0]\n"
           "                     [--scenario NAME] [--list-scenarios] [--monkey]\n";
}

// Settings are applied as they are read, so those before a bad item stay in `out`, and a repeated
// name takes its last value. Empty text changes nothing and succeeds.
bool parseAdsOptions(const std::string& text, AdsOptions& out, std::string& error) {
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // For "fill=1,delay=0.5" the first comma is at 6, so the item is "fill=1" and the next
        // starts at 7. After the last item `start` becomes the text's size, which ends the loop.
        start = comma == std::string::npos ? text.size() : comma + 1;
        size_t eq = item.find('=');
        double v = 0;
        if (eq == std::string::npos || !parseDouble(item.substr(eq + 1), v)) {
            error = "--ads: " + engine::quotedText(item) + " is not NAME=NUMBER";
            return false;
        }
        std::string key = item.substr(0, eq);
        // The range is tested on the double, before it is narrowed to the float that AdsOptions
        // holds.
        if ((key == "fill" || key == "fail") && (v < 0 || v > 1)) {
            error = "--ads: " + key + " must be between 0 and 1, got " + item.substr(eq + 1);
            return false;
        }
        if (key == "delay" && (v < 0 || v > 600)) {
            error = "--ads: delay must be between 0 and 600 seconds, got " + item.substr(eq + 1);
            return false;
        }
        if (key == "fill")
            out.fill = float(v);
        else if (key == "delay")
            out.delay = float(v);
        else if (key == "fail")
            out.fail = float(v);
        else {
            error = "--ads: unknown setting " + engine::quotedText(key) + " (fill, delay, fail)";
            return false;
        }
    }
    return true;
}

bool parseRunOptions(int argc, const char* const* argv, RunOptions& o, std::string& error) {
    // The default time exists only as text; parsing it first gives nowMillis a matching value when
    // no --now follows.
    if (!engine::parseIsoTime(o.nowText, o.nowMillis)) return error = "internal: bad default time", false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read a value as a
        // flag. It captures `i` by reference for that reason.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A file or a name that is empty would quietly mean "none": say so instead.
        auto named = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) return error = a + ": expected " + what + ", got an empty one", false;
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still fails the
            // call.
            o.help = true;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            if (!parseInt(v, 0, 1000, n))
                return error = "--scene: expected a scene number, got " + engine::quotedText(v), false;
            o.scene = int(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // parseInt works in signed 64 bits, so seeds stop at INT64_MAX although the field is
            // unsigned.
            if (!parseInt(v, 0, INT64_MAX, n))
                return error = "--seed: expected a whole number >= 0, got " + engine::quotedText(v), false;
            o.seed = uint64_t(n);
        } else if (a == "--fighter") {
            if (!value(v)) return false;
            if (!parseFighterId(v, o.fighter, error)) return false;
        } else if (a == "--profile") {
            if (!named(o.profile, "a file path")) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            size_t eq = v.find('=');
            // The first = splits key from value: "coin=5" has it at 4, giving "coin" and 5.
            // Position 0 would mean an empty key. The 32-bit range makes the cast to int below
            // lossless.
            if (eq == std::string::npos || eq == 0 || !parseInt(v.substr(eq + 1), INT32_MIN, INT32_MAX, n))
                return error = "--set: expected KEY=INTEGER (32-bit), got " + engine::quotedText(v), false;
            // Pairs pile up in the order given, repeated keys included, unlike the other flags,
            // where the last one wins.
            o.sets.emplace_back(v.substr(0, eq), int(n));
        } else if (a == "--now") {
            if (!value(v)) return false;
            if (!engine::parseIsoTime(v, o.nowMillis))
                return error =
                           "--now: expected a time like 2026-12-23T10:00:00Z, got " + engine::quotedText(v),
                       false;
            o.nowText = v;
        } else if (a == "--script") {
            if (!named(o.script, "a script file")) return false;
        } else if (a == "--trace") {
            if (!named(o.trace, "a file name or -")) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (!parseDouble(v, s) || s < 0 || s > 1e6)
                return error = "--seconds: expected seconds from 0 to 1000000, got " + engine::quotedText(v),
                       false;
            o.seconds = s;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--record") {
            if (!named(o.record, "a file name")) return false;
        } else if (a == "--dump") {
            if (!named(o.dump, "a file name")) return false;
        } else if (a == "--ads") {
            if (!value(v) || !parseAdsOptions(v, o.ads, error)) return false;
        } else if (a == "--scenario") {
            if (!named(o.scenario, "a scenario name")) return false;
        } else if (a == "--list-scenarios") {
            o.listScenarios = true;
        } else {
            error = "unknown argument " + engine::quotedText(a);
            return false;
        }
    }
    // Tested after the loop, so the order of the two flags does not matter.
    if (o.monkey && o.autoplay)
        return error = "--monkey and --autoplay both drive the game: choose one", false;
    return true;
}

} // namespace game
