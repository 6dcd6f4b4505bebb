// The browser page's window.gameStatus is written every frame: once its buffer has room, a frame's
// status allocates nothing, and it still carries every field the page's tests read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../../bench/alloc_count.h"
#include "app/client/page_status.h"

namespace game {
namespace {

PageStatus matchStatus() {
    PageStatus s;
    s.scene = 1;
    s.hasFigures = true;
    s.state = "Playing";
    s.score = 120;
    s.highScore = 4000;
    s.wave = 3;
    s.kills = 12;
    s.coins = 7;
    s.wallet = 250;
    s.frame = 900;
    s.muted = true;
    return s;
}

TEST(PageStatus, CarriesEveryFieldAsJson) {
    std::string text;
    writePageStatus(matchStatus(), text);
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"scene":1,"state":"Playing","score":120,"highScore":4000,
        "wave":3,"kills":12,"coins":7,"wallet":250,"frame":900,"hidden":false,"portrait":false,
        "muted":true,"exitQuestion":false})"));

    // A game without figures (and the extremes of a number) still gives an object the page parses.
    PageStatus bare;
    bare.scene = -2147483647 - 1;
    bare.frame = 2147483647;
    bare.exitQuestion = true;
    writePageStatus(bare, text);
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"scene":-2147483648,"frame":2147483647,
        "hidden":false,"portrait":false,"muted":false,"exitQuestion":true})"));

    // A state name that JSON cannot hold bare is written without the offending characters.
    PageStatus odd = matchStatus();
    odd.state = "Game\"Over\\\n";
    writePageStatus(odd, text);
    EXPECT_EQ(nlohmann::json::parse(text)["state"], "GameOver");
}

TEST(PageStatus, FramesAfterTheFirstAllocateNothing) {
    std::string text;
    PageStatus s = matchStatus();
    writePageStatus(s, text);
    const long long before = bench::allocations();
    for (int frame = 0; frame < 1000; ++frame) {
        s.frame = 2147482000 + frame; // numbers near the longest an int writes
        s.score = -2147482000 - frame;
        s.hidden = frame % 2 == 0;
        s.state = frame % 3 ? "Playing" : "GameOver";
        writePageStatus(s, text);
    }
    EXPECT_EQ(bench::allocations() - before, 0);
}

} // namespace
} // namespace game
