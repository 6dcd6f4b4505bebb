// Heap allocations of the real headless runner, counted by a replaced operator new. Counting is
// exact, not timing: a run twice as long that allocates more allocates in its steady frames.
// Its own program, so the counting operator new stays out of every other test.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../../bench/alloc_counter.h"
#include "app/common/headless_runner.h"
#include "platform/sanitizers.h"

namespace game {
namespace {

struct RunCost {
    long long allocations = 0;
    int exitCode = -1;
};

RunCost runAndCount(std::vector<std::string> args) {
    std::vector<const char*> argv{"game_headless"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    RunOptions options;
    std::string error;
    EXPECT_TRUE(parseRunOptions(int(argv.size()), argv.data(), options, error)) << error;
    // The summary is dropped unread: a string stream would grow by what it says (a longer run's
    // figures are longer), which is no frame's allocation.
    struct Discard : std::streambuf {
        int overflow(int c) override { return c; }
    } discard;
    std::ostream out(&discard);
    std::ostringstream err;
    const long long before = bench::allocations();
    RunCost cost;
    cost.exitCode = runHeadless(options, out, err);
    cost.allocations = bench::allocations() - before;
    EXPECT_EQ(err.str(), "");
    return cost;
}

// The same run cut at two lengths: whatever the longer one allocates beyond the shorter went into
// frames past the start. Each length runs twice and its fewer allocations count: the process's own
// tables (the object table, the spare routine frames) now and then grow by one in a run's set-up or
// teardown, whichever run that falls in, while a frame that allocates does so in every longer run.
long long allocationsOfLaterFrames(std::vector<std::string> args, int shortSeconds, int longSeconds) {
    auto fewest = [&](int seconds) {
        std::vector<std::string> a = args;
        a.push_back("--seconds");
        a.push_back(std::to_string(seconds));
        RunCost first = runAndCount(a), second = runAndCount(a);
        EXPECT_EQ(first.exitCode, 0);
        EXPECT_EQ(second.exitCode, 0);
        return std::min(first.allocations, second.allocations);
    };
    // The first runs of a process, at either length, also fill those tables (types, the module).
    fewest(longSeconds);
    fewest(shortSeconds);
    const long long shorter = fewest(shortSeconds);
    return fewest(longSeconds) - shorter;
}

// A hundred enemies striking, turning and returning to idle on routines, probed every frame: with
// the sound off and no trace, with each sound heard, and with every line of the trace written (its
// sounds, animation states and reach marks are lines of every frame).
TEST(RunnerAllocations, CrowdFramesAllocateNothing) {
#ifdef GAME_ASAN
    GTEST_SKIP() << "the sanitizer build frees each routine's frame at once, to catch late uses of it";
#endif
    const std::string trace = ::testing::TempDir() + "runner_allocations_trace.jsonl";
    struct Case {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"sound off, no trace", {"--scenario", "crowd", "--set", "Sound=0"}},
        {"sound on, no trace", {"--scenario", "crowd"}},
        {"sound on, traced", {"--scenario", "crowd", "--trace", trace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(allocationsOfLaterFrames(c.args, 10, 20), 0);
    }
}

} // namespace
} // namespace game
