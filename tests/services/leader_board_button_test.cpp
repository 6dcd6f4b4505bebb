// The menu's buttons to the outside: the leaderboard asks only for a sign-in while nobody is
// signed in (always, offline), and every link opens the build's own fixed address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"
#include "services/links.h"

using namespace engine;
using namespace game;

namespace {

struct Outside : ::testing::Test {
    Harness h;
    void SetUp() override {
        h.store().setInt("firstTime", 0);
        ASSERT_TRUE(h.start(0));
        h.step();
    }
};

TEST_F(Outside, TheLeaderboardOnlyAsksForASignInAndOpensNothing) {
    ASSERT_TRUE(h.click("Canvas/Main/Buttons/LeaderBoard"));
    h.step();
    EXPECT_TRUE(h.urls().opened.empty());
    EXPECT_EQ(h.eventCount("leaderboard"), 1);
    bool signIn = false;
    for (const auto& line : h.trace().lines())
        if (line.value("ev", "") == "leaderboard") signIn = line.value("what", "") == "signIn";
    EXPECT_TRUE(signIn);
}

// Whatever the profile holds, the links go where the build says.
TEST_F(Outside, EveryLinkOpensItsFixedAddress) {
    for (const char* key : {"like", "rate", "rateReward"}) h.store().setInt(key, 999);
    const std::pair<const char*, std::string> links[] = {
        {"Canvas/Main/Buttons/Social", links::kSocialPage},
        {"Canvas/Main/Buttons/OtherGames", links::kFennickGame},
        {"Canvas/Main/Rate", links::storePage()},
    };
    h.find("Canvas/Main/Rate")->setActive(true);
    for (const auto& [button, url] : links) {
        ASSERT_TRUE(h.click(button)) << button;
        h.step();
        ASSERT_FALSE(h.urls().opened.empty()) << button;
        EXPECT_EQ(h.urls().opened.back(), url) << button;
    }
    EXPECT_EQ(h.urls().opened.size(), 3u) << h.urls().opened.front();
}

} // namespace
