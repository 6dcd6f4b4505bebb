// A whole bot match is a function of its seed and its inputs: the same seed gives the same trace,
// and replaying the recorded inputs without the bot gives it again.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/common/headless_runner.h"

namespace {

// Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an empty
// string, which is why the test asserts that the first trace is not empty before comparing any.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Files of this run alone: the machine's temporary folder is shared with any other run of the tests.
std::string tempFile(const std::string& name) {
    return testing::TempDir() + "determinism_" + std::to_string(::getpid()) + "_" + name;
}

// Xors each byte in, then multiplies, wrapping at 64 bits. Comparing hashes keeps a failure
// message to two numbers instead of two whole traces.
uint64_t fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct RunResult {
    // Stays -1 when the arguments do not parse, so the caller's check for 0 fails too.
    int code = -1;
    std::string summary;
    std::string trace;
};

// Plays one headless run in this process. The label keeps the runs' trace files apart.
RunResult run(const std::string& label, std::vector<std::string> args) {
    std::string tracePath = tempFile("trace_" + label + ".jsonl");
    args.insert(args.begin(), "game_headless");
    args.push_back("--trace");
    args.push_back(tracePath);
    // These pointers look into the strings of args, so args must not change from here on.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    game::RunOptions options;
    std::string error;
    RunResult r;
    if (!game::parseRunOptions(int(argv.size()), argv.data(), options, error)) {
        ADD_FAILURE() << error;
        return r;
    }
    std::ostringstream out, err;
    r.code = game::runHeadless(options, out, err);
    std::string text = out.str();
    // Starts before the closing newline to find the last line: in "a\nb\n" the search begins at
    // index 2, finds 1, and the summary is "b\n".
    size_t cut = text.rfind('\n', text.size() - 2);
    r.summary = text.substr(cut == std::string::npos ? 0 : cut + 1);
    r.trace = readAll(tracePath);
    std::remove(tracePath.c_str());
    return r;
}

TEST(Determinism, TheSameSeedPlaysTheSameMatchAndItsRecordingReplaysIt) {
    const std::string recording = tempFile("inputs.jsonl");
    RunResult first =
        run("a", {"--scene", "1", "--autoplay", "--seed", "7", "--seconds", "90", "--record", recording});
    RunResult second = run("b", {"--scene", "1", "--autoplay", "--seed", "7", "--seconds", "90"});
    ASSERT_EQ(first.code, 0);
    ASSERT_FALSE(first.trace.empty());
    EXPECT_NE(first.trace.find("\"ev\":\"kill\""), std::string::npos) << "the bot fights";
    EXPECT_EQ(fnv1a(first.trace), fnv1a(second.trace));
    EXPECT_EQ(first.summary, second.summary);

    // No --autoplay here: the presses come from the recording, which must stay on disk until this
    // run ends.
    RunResult replay = run("c", {"--scene", "1", "--seed", "7", "--seconds", "90", "--script", recording});
    ASSERT_EQ(replay.code, 0);
    EXPECT_EQ(fnv1a(first.trace), fnv1a(replay.trace)) << "the recorded taps alone play the same match";
    std::remove(recording.c_str());
}

} // namespace
