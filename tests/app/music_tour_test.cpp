// The music tour script (tests/fixtures/scripts/music_tour.jsonl) through the real headless runner:
// its trace tells every turn of the music in the order a player hears them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/common/headless_runner.h"

namespace {

std::string fixture(const std::string& name) { return std::string(GAME_FIXTURES_DIR) + "/scripts/" + name; }

TEST(MusicTour, TheTraceTellsEveryTurnOfTheMusicInOrder) {
    const std::string tracePath = testing::TempDir() + "music_tour_" + std::to_string(::getpid()) + ".jsonl";
    const std::string script = fixture("music_tour.jsonl");
    // A returning player's menu: the first-run guide hides the settings button.
    std::vector<const char*> argv{"game_headless", "--set", "firstTime=0", "--script",       script.c_str(),
                                  "--seconds",     "18",    "--trace",     tracePath.c_str()};
    game::RunOptions options;
    std::string error;
    ASSERT_TRUE(game::parseRunOptions(int(argv.size()), argv.data(), options, error)) << error;
    std::ostringstream out, err;
    ASSERT_EQ(game::runHeadless(options, out, err), 0) << err.str();

    // Each music line as "track/state/layers", ducks left out (they come with the effects).
    std::vector<std::string> turns;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["ev"] != "music" || j["state"] == "ducked") continue;
        std::string turn = j["track"].get<std::string>() + "/" + j["state"].get<std::string>() + "/" +
                           std::to_string(j["layers"].get<int>());
        if (turns.empty() || turns.back() != turn) turns.push_back(turn);
    }
    std::remove(tracePath.c_str());
    const std::vector<std::string> expected = {
        "menu/playing/3",  "menu/off/3",      "menu/playing/3",                     // the switch, off and on
        "match/playing/3", "match/playing/4", "match/playing/5", "match/playing/6", // waves 1, 3, 5, 7
        "boss/playing/5",  "boss/paused/5",   "boss/playing/5",                     // the pause
        "sting/playing/3", "/none/0",                                               // game over, then quiet
    };
    EXPECT_EQ(turns, expected);
}

} // namespace
