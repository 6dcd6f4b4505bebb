// The tutorial as the browser page reads it from window.gameStatus: what it asks for and where the
// finger should go. Followed tap by tap (a tap on the wrong half in the middle), it plays the
// tutorial to its finish panel, in a window whose picture has bars round it.
#include <gtest/gtest.h>

#include <string>

#include "app/client/tutorial_status.h"
#include "app/common/harness.h"
#include "platform/render/viewport.h"

using namespace game;

namespace {

// The game's 1920x1080 picture in a window with bars of 100 pixels at the sides and 50 above and below.
const engine::Viewport kPicture{100, 50, 1920, 1080};
constexpr int kWindowHeight = 1180;

PageStatus statusOf() {
    PageStatus s;
    readTutorialStatus(kPicture, kWindowHeight, s);
    return s;
}

TEST(TutorialStatus, FollowedTapByTapItPlaysTheTutorialToItsFinish) {
    Harness h;
    ASSERT_TRUE(h.start(1));
    EXPECT_EQ(statusOf().tutorial, nullptr) << "a match is no tutorial";
    ASSERT_TRUE(h.start(2));
    int taps = 0, skills = 0, missed = 0;
    std::string last;
    for (int frame = 0; frame < 60 * 90 && last != "finished"; ++frame) {
        const PageStatus s = statusOf();
        ASSERT_NE(s.tutorial, nullptr);
        last = s.tutorial;
        if (last == "tap" || last == "skill") {
            ASSERT_GE(s.handX, kPicture.x);
            ASSERT_LT(s.handX, kPicture.x + kPicture.width);
            ASSERT_GE(s.handY, 50);
            ASSERT_LT(s.handY, 50 + kPicture.height);
            // The window's pixels back into the picture's, where the harness taps.
            const float x = float(s.handX - kPicture.x), y = float(s.handY - 50);
            if (last == "tap" && taps == 2 && missed == 0) {
                h.tap(1920 - x, y); // the other half: the tutorial asks again
                ++missed;
            } else {
                h.tap(x, y);
                ++(last == "tap" ? taps : skills);
            }
        }
        h.step(last == "wait" ? 1 : 12);
    }
    EXPECT_EQ(last, "finished");
    EXPECT_EQ(missed, 1);
    EXPECT_GE(skills, 1) << "the last enemy is beaten with the skill button";
    EXPECT_EQ(h.eventCount("tutorialEnd"), 1);
    bool ignored = false;
    for (const auto& j : h.trace().ofKind("tutorial")) ignored = ignored || j["step"] == "tapIgnored";
    EXPECT_TRUE(ignored);
    EXPECT_EQ(statusOf().handX, -1) << "nothing to touch once it is over";
}

} // namespace
