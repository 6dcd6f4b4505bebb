// Heap allocations of the real headless runner, counted by a replaced operator new. Counting is
// exact, not timing: a run twice as long that allocates more allocates in its steady frames.
// Its own program, so the counting operator new stays out of every other test.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../bench/alloc_counter.h"
#include "app/common/headless_runner.h"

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
    std::ostringstream out, err;
    const long long before = bench::allocations();
    RunCost cost;
    cost.exitCode = runHeadless(options, out, err);
    cost.allocations = bench::allocations() - before;
    EXPECT_EQ(err.str(), "");
    return cost;
}

// The same run cut at two lengths: whatever the longer one allocates beyond the shorter went into
// frames past the start.
long long allocationsOfLaterFrames(std::vector<std::string> args, int shortSeconds, int longSeconds) {
    auto with = [&](int seconds) {
        std::vector<std::string> a = args;
        a.push_back("--seconds");
        a.push_back(std::to_string(seconds));
        return runAndCount(a);
    };
    with(1); // the first run of a process also fills the program's own tables (types, the module)
    RunCost shorter = with(shortSeconds), longer = with(longSeconds);
    EXPECT_EQ(shorter.exitCode, 0);
    EXPECT_EQ(longer.exitCode, 0);
    return longer.allocations - shorter.allocations;
}

// A hundred enemies striking, turning and returning to idle on routines, probed every frame. With
// the sound off: each sound still makes a one-shot object of its own.
TEST(RunnerAllocations, CrowdFramesAllocateNothingWithoutATrace) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build frees each routine's frame at once, to catch late uses of it";
#endif
    EXPECT_EQ(allocationsOfLaterFrames({"--scenario", "crowd", "--set", "Sound=0"}, 10, 20), 0);
}

} // namespace
} // namespace game
