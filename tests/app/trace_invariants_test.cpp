// The trace checker of the soak and the monkey: a table of small hand-written traces, each broken
// in one way (or not at all), and the one finding each must give. A real bot match's trace holds.
#include <gtest/gtest.h>

#include <sstream>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "app/common/trace_invariants.h"

namespace game {
namespace {

// Runs checkTrace over two kinds of input: short hand-written traces held in a table, and the
// trace a bot-played match writes. In the table test each row becomes a stream, with the summary
// line below appended unless the row opts out, and what comes back is compared with the row's
// check name and line number. The match test plays a fixed number of frames, ends the run, returns
// to the menu, closes the trace with the same summary line and expects no finding. Both lean on
// that line, because a trace that stops without a summary is itself a finding.
constexpr const char* kSummary = R"({"seed":1,"frames":9,"seconds":0.15,"scene":1})";

struct BrokenTrace {
    const char* name;
    std::string lines; // without the summary, which every case gets unless it says otherwise
    // Must not be null: the test reads its first character to tell a sound row from a broken one.
    const char* check; // the finding expected; empty for a trace that holds
    int line;          // where it is expected
    bool withSummary = true;
};

// Gives the health rows a fighter at 4 of 4 to start from; a blow with no fighter before it would
// be a finding of its own.
const std::string kFighter = R"({"t":0,"f":1,"ev":"fighterHealth","health":4,"max":4})"
                             "\n";

std::vector<BrokenTrace> brokenTraces() {
    // The sound row walks the edges of the rules: a stock of 0, a heal back to exactly 4 of 4,
    // kept going from 0 to 12, and a score that starts again at 1 after a scene load and after a
    // scoreReset.
    return {
        {"a sound match", kFighter + R"({"t":1,"f":2,"ev":"kill","cause":"hit","id":7,"name":"EnemyGrunt"}
{"t":1,"f":2,"ev":"score","score":1}
{"t":1,"f":3,"ev":"playerHit","health":3,"from":"left"}
{"t":1,"f":3,"ev":"heal","health":4,"gained":1}
{"t":1,"f":4,"ev":"coins","run":5,"wallet":3000}
{"t":1,"f":4,"ev":"store","key":"numItemHealth","value":0}
{"t":1,"f":5,"ev":"sceneObjects","n":0,"kept":0,"objects":80}
{"t":1,"f":6,"ev":"sceneObjects","n":1,"kept":12,"objects":300}
{"t":1,"f":7,"ev":"scene","n":1}
{"t":1,"f":7,"ev":"sceneObjects","n":1,"kept":12,"objects":301}
{"t":1,"f":8,"ev":"kill","cause":"hit","id":8,"name":"EnemyGrunt"}
{"t":1,"f":8,"ev":"score","score":1}
{"t":1,"f":9,"ev":"scoreReset"}
{"t":1,"f":9,"ev":"kill","cause":"skill","id":9,"name":"EnemyGrunt"}
{"t":1,"f":9,"ev":"score","score":1}
)",
         "", 0},
        {"a negative wallet",
         R"({"t":1,"f":4,"ev":"coins","run":5,"wallet":-150})"
         "\n",
         "wallet", 1},
        {"negative run coins",
         R"({"t":1,"f":4,"ev":"coins","run":-1,"wallet":0})"
         "\n",
         "wallet", 1},
        {"a sale that overdrew",
         R"({"t":1,"f":4,"ev":"sale","what":"mana","price":200,"wallet":-50})"
         "\n",
         "wallet", 1},
        {"an item stock below zero",
         R"({"t":1,"f":4,"ev":"itemUsed","item":"mana","left":-1})"
         "\n",
         "wallet", 1},
        {"a throw without weapons",
         R"({"t":1,"f":4,"ev":"throw","side":"left","left":-1})"
         "\n",
         "wallet", 1},
        {"a stored stock below zero",
         R"({"t":1,"f":4,"ev":"store","key":"Item","value":-2})"
         "\n",
         "wallet", 1},
        {"a stored stock above its most",
         R"({"t":1,"f":4,"ev":"store","key":"numItemMana","value":6})"
         "\n",
         "wallet", 1},
        {"a blow below zero",
         kFighter + R"({"t":1,"f":3,"ev":"playerHit","health":-1,"from":"left"})"
                    "\n",
         "health", 2},
        {"a blow that cost nothing",
         kFighter + R"({"t":1,"f":3,"ev":"playerHit","health":4,"from":"left"})"
                    "\n",
         "health", 2},
        {"a heal past the maximum",
         kFighter + R"({"t":1,"f":3,"ev":"heal","health":5,"gained":1})"
                    "\n",
         "health", 2},
        {"a blow before any fighter",
         R"({"t":1,"f":3,"ev":"playerHit","health":2,"from":"left"})"
         "\n",
         "health", 1},
        {"an enemy that died twice", R"({"t":1,"f":2,"ev":"kill","cause":"hit","id":7,"name":"EnemyGrunt"}
{"t":1,"f":2,"ev":"score","score":1}
{"t":1,"f":3,"ev":"kill","cause":"skill","id":7,"name":"EnemyGrunt"}
{"t":1,"f":3,"ev":"score","score":2}
)",
         "death", 3},
        {"a kill that scored nothing", R"({"t":1,"f":2,"ev":"kill","cause":"hit","id":7,"name":"EnemyGrunt"}
{"t":1,"f":3,"ev":"sound","clip":"hit1","volume":1}
)",
         "score", 2},
        {"a point without a kill",
         R"({"t":1,"f":2,"ev":"score","score":1})"
         "\n",
         "score", 1},
        {"a score that jumped", R"({"t":1,"f":2,"ev":"kill","cause":"hit","id":7,"name":"EnemyGrunt"}
{"t":1,"f":2,"ev":"score","score":3}
)",
         "score", 2},
        {"managers piling up across loads", R"({"t":1,"f":5,"ev":"sceneObjects","n":0,"kept":0,"objects":80}
{"t":1,"f":6,"ev":"sceneObjects","n":1,"kept":12,"objects":300}
{"t":1,"f":7,"ev":"sceneObjects","n":0,"kept":13,"objects":93}
)",
         "objects", 3},
        {"a routine on a destroyed object",
         R"({"t":1,"f":5,"ev":"routineLeft","object":"Enemy","routine":"Attack"})"
         "\n",
         "routines", 1},
        {"a screen with no way home",
         R"({"t":1,"f":5,"ev":"monkey","what":"stuck","screen":"scene 0"})"
         "\n",
         "stuck", 1},
        {"a line that is not JSON", "{\"t\":1,\"f\":5,\"ev\n", "trace", 1},
        {"a run cut short",
         R"({"t":1,"f":5,"ev":"wave","number":1,"size":3})"
         "\n",
         "trace", 2, false},
    };
}

TEST(TraceInvariants, EachBrokenTraceGivesItsOneFinding) {
    for (const BrokenTrace& c : brokenTraces()) {
        SCOPED_TRACE(c.name);
        // Every row's text ends in a newline, so the summary gets a line of its own instead of
        // running into the last record.
        std::istringstream in(c.lines + (c.withSummary ? std::string(kSummary) + "\n" : ""));
        std::vector<TraceViolation> found = checkTrace(in);
        if (!*c.check) {
            for (const TraceViolation& v : found) ADD_FAILURE() << v.toString();
            continue;
        }
        // A size that is neither 1 nor 0 means at least two findings, so found[1] exists when it
        // is printed. ASSERT leaves the test, so the rows after a miscounted one are not run.
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "nothing found" : found[1].toString());
        EXPECT_EQ(found[0].check, c.check) << found[0].toString();
        EXPECT_EQ(found[0].line, c.line) << found[0].toString();
    }
}

// The checker's rules fit the game: a bot's match from the menu to its game over and back to the
// menu breaks none of them, and its trace carries what the rules read.
TEST(TraceInvariants, ABotMatchFromTheMenuKeepsThemAll) {
    // Declared before the harness so that it outlives it: the config carries only a pointer to
    // this stream.
    std::ostringstream trace;
    HarnessConfig config;
    config.traceOut = &trace;
    config.keepTrace = false;
    Harness h(std::move(config));
    ASSERT_TRUE(h.start(1));
    AutoplayBot bot;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        bot.think(h.engine());
        h.step();
    }
    // Ended by a direct call, so the test does not depend on the bot losing within its 1800
    // frames.
    ASSERT_TRUE(h.call("GameController", "GameOver"));
    h.stepSeconds(3);
    h.key(engine::Key::Escape);
    EXPECT_TRUE(h.stepUntil([&] { return h.engine().currentScene() == 0; }, 20)) << "no way back to the menu";
    h.stepSeconds(1);
    // Written once the last step has run, so that no record of a later frame can follow the
    // summary.
    trace << kSummary << "\n";
    h.stopTracing();
    const std::string text = trace.str();
    // Guards against an empty success: a trace without these records would break no rule simply
    // because the rules had nothing to read.
    for (const char* needed : {"\"ev\":\"fighterHealth\"", "\"ev\":\"sceneObjects\"", "\"id\":"})
        EXPECT_NE(text.find(needed), std::string::npos) << needed;
    std::istringstream in(text);
    for (const TraceViolation& v : checkTrace(in)) ADD_FAILURE() << v.toString();
}

} // namespace
} // namespace game
