// The monkey (game_headless --monkey): a seed replays the same run, the run goes through the game's
// screens and back home again and again, and what it plays keeps every invariant of the checker.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "app/common/headless_runner.h"
#include "app/common/monkey_bot.h"
#include "app/common/trace_invariants.h"

namespace {

struct MonkeyRun {
    int code = -1;
    std::string out, err;
};

MonkeyRun runMonkey(std::vector<std::string> args) {
    args.insert(args.begin(), "game_headless");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    game::RunOptions options;
    MonkeyRun r;
    if (!game::parseRunOptions(int(argv.size()), argv.data(), options, r.err)) {
        r.code = 2;
        return r;
    }
    std::ostringstream out, err;
    r.code = game::runHeadless(options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Monkey, ASeedReplaysItsRunWhichGoesHomeAgainAndAgainAndKeepsTheInvariants) {
    const std::vector<std::string> args = {"--monkey", "--seed", "5", "--seconds", "150", "--trace", "-"};
    MonkeyRun first = runMonkey(args);
    MonkeyRun second = runMonkey(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(first.out == second.out) << "the same seed played differently";
    // A trip home every half minute or so, each back at the menu; between them it went somewhere.
    EXPECT_GE(count(first.out, "\"what\":\"home\""), 4) << first.out.substr(0, 2000);
    EXPECT_GE(count(first.out, "\"ev\":\"scene\""), 3) << "it never left the menu";
    EXPECT_GT(count(first.out, "\"ev\":\"anim\""), 0);
    std::istringstream in(first.out);
    for (const game::TraceViolation& v : game::checkTrace(in)) ADD_FAILURE() << v.toString();
}

TEST(Monkey, ItIsRefusedBesideTheBot) {
    MonkeyRun r = runMonkey({"--monkey", "--autoplay"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--monkey and --autoplay"), std::string::npos) << r.err;
}

// The way home from the screens a player reaches deepest: a paused match, a game over with its
// advertisement, the tutorial, a panel over the menu. Each comes back to the menu by the monkey's
// own steps alone.
TEST(Monkey, TheWayHomeLeavesEveryDeepScreen) {
    struct Deep {
        const char* name;
        int scene;
        std::vector<const char*> clicks; // how the screen is reached ("Object:Op" sends Op there)
        bool returning = true;           // a returning player's profile (no first-run guide)
    };
    const std::vector<Deep> screens = {
        {"a paused match", 1, {"Canvas/Pause"}},
        {"a game over", 1, {}},
        {"the tutorial", 2, {}},
        {"the first run's welcome", 0, {}, false},
        // Found by the monkey (seeds 8 and 88): the free-coin panel over the welcome covered its Next,
        // and the way home tapped that Next for ever.
        {"the free coins over the first run's welcome", 0, {"MenuControl:ShowFreeCoinPanel"}, false},
        {"the shop over the menu", 0, {"Canvas/Main/Buttons/Shop"}},
        {"the settings' reset question", 0, {"Canvas/Main/Buttons/Settings", "Canvas/Settings/Reset"}},
        {"the fighter grid", 0, {"Canvas/Main/Buttons/Fighters"}},
    };
    for (const Deep& d : screens) {
        SCOPED_TRACE(d.name);
        game::Harness h;
        if (d.returning) h.store().setInt("firstTime", 0);
        ASSERT_TRUE(h.start(d.scene));
        h.stepSeconds(1.5);
        for (const std::string path : d.clicks) {
            const size_t colon = path.find(':');
            if (colon == std::string::npos)
                EXPECT_TRUE(h.click(path)) << path;
            else
                EXPECT_TRUE(h.call(path.substr(0, colon), path.substr(colon + 1))) << path;
            h.stepSeconds(0.5);
        }
        if (std::string(d.name) == "a game over") {
            ASSERT_TRUE(h.call("GameController", "GameOver"));
            h.stepSeconds(3);
        }
        ASSERT_FALSE(game::MonkeyBot::atMenu(h.engine())) << game::MonkeyBot::screen(h.engine());
        game::MonkeyBot monkey(1);
        monkey.goHomeNow(h.engine());
        bool home = false;
        for (int f = 0; f < 60 * (game::MonkeyBot::kHomeSeconds + 1); ++f) {
            if ((home = game::MonkeyBot::atMenu(h.engine()))) break;
            monkey.think(h.engine());
            h.step();
        }
        EXPECT_TRUE(home) << game::MonkeyBot::screen(h.engine());
    }
}

} // namespace
