// The tap-to-screen figures of --stats: what a sample of taps reads as, at its edges (none, one,
// ties, a press at the very moment a frame went out) and in the report a player sees.
#include <gtest/gtest.h>

#include "app/client/frame_stats.h"
#include "app/client/tap_latency.h"

namespace {

using game::FrameStats;
using game::TapLatency;

TEST(TapLatency, NoTapsReadAsNoneRatherThanAsInstantOnes) {
    TapLatency none;
    EXPECT_EQ(none.taps(), 0u);
    EXPECT_EQ(none.medianMillis(), 0);
    EXPECT_EQ(none.p99Millis(), 0);
    EXPECT_EQ(none.nextFrameShare(), 0);
    EXPECT_EQ(none.reportLine(), "tap to screen: no taps measured\n");
}

TEST(TapLatency, EachTapIsTimedFromItsArrivalAndJudgedAgainstTheFrameShownBeforeIt) {
    struct Case {
        const char* what;
        double arrived, shown, previousShown;
        double millis;
        bool nextFrame;
    } cases[] = {
        {"came while the frame before was waiting to be shown", 1.000, 1.020, 1.004, 20, false},
        {"came after the frame before was shown", 1.010, 1.020, 1.004, 10, true},
        {"came at the very moment the frame before went out", 1.004, 1.020, 1.004, 16, true},
        {"came before the first frame of the run", 0.5, 0.6, -1, 100, true},
        {"a clock that stepped back reads as no wait, not a negative one", 2.0, 1.99, 1.98, 0, true},
    };
    for (const Case& c : cases) {
        TapLatency one;
        one.add(c.arrived, c.shown, c.previousShown);
        EXPECT_EQ(one.taps(), 1u) << c.what;
        EXPECT_NEAR(one.medianMillis(), c.millis, 1e-9) << c.what;
        EXPECT_NEAR(one.p99Millis(), c.millis, 1e-9) << c.what;
        EXPECT_EQ(one.nextFrameShare(), c.nextFrame ? 1.0 : 0.0) << c.what;
    }
}

TEST(TapLatency, ASampleReadsAsItsMiddleItsTailAndTheShareShownAtOnce) {
    TapLatency taps;
    // 198 taps shown 10 ms after they came, in the next frame; two slow ones that missed a frame.
    for (int i = 0; i < 198; ++i) taps.add(i, i + 0.010, i - 0.5);
    taps.add(500, 500.050, 500.020);
    taps.add(600, 600.050, 600.020);
    EXPECT_EQ(taps.taps(), 200u);
    EXPECT_NEAR(taps.medianMillis(), 10, 1e-6);
    EXPECT_NEAR(taps.p99Millis(), 50, 1e-6);
    EXPECT_DOUBLE_EQ(taps.nextFrameShare(), 0.99);
    EXPECT_EQ(taps.reportLine(),
              "tap to screen (200 taps, event arrival to presented frame): median 10.0 ms, "
              "99th percentile 50.0 ms; 99% shown in the next frame presented\n");

    // Ties: the middle of equal waits is that wait, whichever of them is picked.
    TapLatency ties;
    for (int i = 0; i < 4; ++i) ties.add(i, i + 0.025, -1);
    EXPECT_NEAR(ties.medianMillis(), 25, 1e-6);
    EXPECT_NEAR(ties.p99Millis(), 25, 1e-6);
}

TEST(TapLatency, TheFrameReportCarriesTheLineOnlyWhereTheBackendMeasuresTaps) {
    FrameStats browser;
    browser.add(1, 2, 16);
    EXPECT_EQ(browser.report().find("tap to screen"), std::string::npos);

    FrameStats desktop;
    desktop.add(1, 2, 16);
    desktop.measureTaps();
    EXPECT_NE(desktop.report().find("tap to screen: no taps measured"), std::string::npos);
    desktop.taps().add(1.0, 1.012, 0.99);
    EXPECT_NE(
        desktop.report().find("tap to screen (1 tap, event arrival to presented frame): median 12.0 ms"),
        std::string::npos);
}

} // namespace
