// When the desktop loop reads its input, against a simulated display: with vsync and light frames
// the read waits until just before the refresh, so taps made while a frame waits for the display
// are in the next one shown; without vsync, or with frames too heavy to wait for, it reads at once;
// a frame that misses its refresh moves the reads earlier.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/client/poll_pacer.h"
#include "app/client/tap_latency.h"

namespace {

using game::PollPacer;
using game::TapLatency;

constexpr double kRefresh = 1.0 / 60;

// The desktop loop on a display that flips at whole refreshes (vsync) or as soon as a frame is done.
struct Loop {
    double refresh;
    bool vsync;
    PollPacer pacer;
    std::vector<double> polls, shows;
    double now = 0;
    int missed = 0; // refreshes that showed no new frame

    Loop(double displayRefresh, bool heldToRefresh, double knownRefresh)
        : refresh(displayRefresh), vsync(heldToRefresh), pacer(knownRefresh) {}

    void frame(double work) {
        const double poll = std::max(now, pacer.nextPollAt());
        const double drawn = poll + work;
        // A frame done at the very moment of a refresh waits for the next one.
        const double shown = vsync ? std::ceil(drawn / refresh + 1e-9) * refresh : drawn;
        if (vsync && !shows.empty()) missed += int(std::lround((shown - shows.back()) / refresh)) - 1;
        pacer.framePresented(poll, drawn, shown);
        polls.push_back(poll);
        shows.push_back(shown);
        now = shown;
    }
    void frames(int n, double work) {
        for (int i = 0; i < n; ++i) frame(work);
    }
    // Taps spread over the frames after the first `from`: each is handled by the first frame that
    // reads input after it came.
    TapLatency taps(std::size_t from) const {
        TapLatency t;
        for (double at = polls[from] + 0.0007; at < polls.back(); at += 0.0131) {
            std::size_t f = from;
            while (polls[f] < at) ++f;
            t.add(at, shows[f], shows[f - 1]);
        }
        return t;
    }
};

TEST(PollPacer, WithVsyncAndLightFramesTheReadWaitsSoTapsMakeTheNextFrameShown) {
    Loop paced(kRefresh, true, kRefresh), atOnce(kRefresh, true, 0);
    paced.frames(300, 0.002);
    atOnce.frames(300, 0.002);
    EXPECT_TRUE(paced.pacer.pacing());
    EXPECT_FALSE(atOnce.pacer.pacing());
    EXPECT_EQ(paced.missed, 0) << "waiting for the read must not cost a refresh";
    EXPECT_EQ(atOnce.missed, 0);

    const TapLatency late = paced.taps(100), early = atOnce.taps(100);
    ASSERT_GT(late.taps(), 100u);
    // Read at once after a refresh, a frame waits out the rest of it holding old input: a tap is
    // shown only in the frame after the next. Read late, nearly all make the next.
    EXPECT_LT(early.nextFrameShare(), 0.05);
    EXPECT_GT(late.nextFrameShare(), 0.7);
    EXPECT_LT(late.medianMillis(), early.medianMillis() - kRefresh * 1000 * 0.5);
}

TEST(PollPacer, ReadsAtOnceWhereWaitingCannotHelp) {
    struct Case {
        const char* what;
        bool vsync;
        double knownRefresh, work;
    } cases[] = {
        {"no vsync: frames go out as fast as they draw", false, kRefresh, 0.005},
        {"the refresh is not known", true, 0, 0.002},
        {"frames take most of a refresh", true, kRefresh, 0.014},
        {"frames take longer than a refresh", true, kRefresh, 0.024},
    };
    for (const Case& c : cases) {
        Loop loop(kRefresh, c.vsync, c.knownRefresh);
        loop.frames(200, c.work);
        EXPECT_FALSE(loop.pacer.pacing()) << c.what;
        EXPECT_LE(loop.pacer.nextPollAt(), loop.shows.back()) << c.what;
    }
}

TEST(PollPacer, AFrameThatMissesItsRefreshMovesTheReadsEarlier) {
    Loop loop(kRefresh, true, kRefresh);
    loop.frames(120, 0.002);
    ASSERT_TRUE(loop.pacer.pacing());
    const double waitBefore = loop.pacer.nextPollAt() - loop.shows.back();
    loop.frame(0.009); // a heavy frame (an explosion of particles) read late misses its refresh
    EXPECT_EQ(loop.missed, 1);
    loop.frames(120, 0.002);
    EXPECT_EQ(loop.missed, 1) << "the frames after it keep their refreshes";
    // The heavy frame has left the estimate's window by now; the miss's lesson has not.
    EXPECT_TRUE(loop.pacer.pacing());
    EXPECT_LT(loop.pacer.nextPollAt() - loop.shows.back(), waitBefore - 0.0005);
}

} // namespace
