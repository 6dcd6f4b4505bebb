// The house-ad network on its own: what a load answers and when, how a shown advertisement ends,
// that every event waits for dispatchEvents, and the options a player's command line can give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/house_ad_network.h"

using namespace engine;
using namespace game;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Durations in these tests are turned into whole frames of this length, so half a second is 30
// frames. 1/60 has no exact binary form, so sums of it carry a tiny rounding error.
constexpr double kFrame = 1.0 / 60.0;

// The network with a listener that writes "<Unit> <event>[ <detail>]" for each event heard.
struct Network {
    // The listener captures this, so a Network must stay where it was built: a copy or move would
    // leave the callback writing to the old object.
    explicit Network(HouseAdOptions options = {}, uint64_t seed = 1) : net(options, seed) {
        net.listener = [this](const AdNotice& n) {
            heard.push_back(std::string(adUnitName(n.unit)) + " " + adEventName(n.event) +
                            (n.detail.empty() ? "" : " " + n.detail));
        };
    }
    // A frame as the engine runs it: the network's clock first, then its events.
    void frames(int n) {
        // Ticking before dispatching lets an answer that falls due in a frame be heard in that
        // same frame. The frame counts in the tests below depend on this order.
        for (int i = 0; i < n; ++i) {
            net.tick(kFrame);
            net.dispatchEvents();
        }
    }
    // Rounds instead of truncating, because a quotient that lands just under a whole number would
    // otherwise lose a frame.
    void seconds(double s) { frames(int(std::lround(s / kFrame))); }
    // Leaves all three units loaded and heard empty, provided the network's delay is no more than
    // the one second waited here.
    void loadAll() {
        net.load(AdUnit::Banner, "b");
        net.load(AdUnit::Interstitial, "f");
        net.load(AdUnit::RewardedVideo, "v");
        seconds(1);
        heard.clear();
    }

    HouseAdNetwork net;
    std::vector<std::string> heard;
};

TEST(HouseAdNetwork, LoadsAnswerAfterTheirDelayByFillAndFailShares) {
    struct Case {
        const char* name;
        HouseAdOptions options;
        int loadedLo, loadedHi; // of 400 loads
        int noFillLo, noFillHi;
        int errorLo, errorHi;
    };
    // The mixed shares get wide bands around their expected counts: half of 400 is 200, give or
    // take 50, and a quarter failing is 100 errors and 300 loads, give or take 50. The certain
    // cases allow no spread.
    const Case cases[] = {
        {"defaults always fill", {}, 400, 400, 0, 0, 0, 0},
        {"fill 0 never fills", {.fill = 0}, 0, 0, 400, 400, 0, 0},
        {"fail 1 always errs", {.fail = 1}, 0, 0, 0, 0, 400, 400},
        {"half filled", {.fill = 0.5f}, 150, 250, 150, 250, 0, 0},
        {"a quarter fail, the rest fill", {.fail = 0.25f}, 250, 350, 0, 0, 50, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network n(c.options, 7);
        int loaded = 0, noFill = 0, error = 0;
        for (int i = 0; i < 400; ++i) {
            n.net.load(AdUnit::Interstitial, "f");
            // One half-second tick replaces thirty frames, so the default delay has to fit within
            // it.
            n.net.tick(0.5);
            n.net.dispatchEvents();
            // Must be an ASSERT, since the lines after it index heard[0].
            ASSERT_EQ(n.heard.size(), 1u) << "one answer per load";
            // Each comparison adds 0 or 1. An answer with any other text counts nowhere, and the
            // sum checked after the loop would then fall short of 400.
            loaded += n.heard[0] == "Interstitial loaded";
            noFill += n.heard[0] == "Interstitial failedToLoad no fill";
            error += n.heard[0] == "Interstitial failedToLoad network error";
            EXPECT_EQ(n.net.isLoaded(AdUnit::Interstitial), n.heard[0] == "Interstitial loaded");
            n.heard.clear();
        }
        EXPECT_EQ(loaded + noFill + error, 400);
        EXPECT_GE(loaded, c.loadedLo);
        EXPECT_LE(loaded, c.loadedHi);
        EXPECT_GE(noFill, c.noFillLo);
        EXPECT_LE(noFill, c.noFillHi);
        EXPECT_GE(error, c.errorLo);
        EXPECT_LE(error, c.errorHi);
    }
}

TEST(HouseAdNetwork, TheDelayIsCountedInRealFramesAndTheSeedRepeatsOutcomes) {
    struct Case {
        float delay;
        int framesBefore; // frames with no answer yet
    };
    // The answer comes on frame delay times 60: 0.5 s stays silent for 29 frames and answers on
    // the 30th, 2 s on the 120th. A delay of 0 still needs one frame.
    for (Case c : {Case{0.5f, 29}, Case{0, 0}, Case{2, 119}}) {
        SCOPED_TRACE(c.delay);
        Network n({.delay = c.delay});
        n.net.load(AdUnit::RewardedVideo, "v");
        n.frames(c.framesBefore);
        EXPECT_THAT(n.heard, IsEmpty());
        EXPECT_TRUE(n.net.isLoading(AdUnit::RewardedVideo));
        n.frames(1);
        EXPECT_THAT(n.heard, ElementsAre("RewardedVideo loaded"));
    }

    // Half fill makes each answer depend on the seed, and zero delay gives one answer per frame,
    // so each run returns 32 entries to compare.
    auto outcomes = [](uint64_t seed) {
        Network n({.fill = 0.5f, .delay = 0}, seed);
        for (int i = 0; i < 32; ++i) {
            n.net.load(AdUnit::Banner, "b");
            n.frames(1);
        }
        return n.heard;
    };
    EXPECT_EQ(outcomes(3), outcomes(3));
    EXPECT_NE(outcomes(3), outcomes(4));
}

TEST(HouseAdNetwork, EventsWaitForDispatchNeverArrivingInsideLoadOrShow) {
    Network n({.delay = 0});
    n.net.load(AdUnit::RewardedVideo, "v");
    // This tick already passes the zero delay, so only the missing dispatch holds the answer back.
    n.net.tick(kFrame);
    EXPECT_THAT(n.heard, IsEmpty()) << "the load's answer is queued, not delivered";
    n.net.dispatchEvents();
    EXPECT_THAT(n.heard, ElementsAre("RewardedVideo loaded"));
    n.heard.clear();

    n.net.show(AdUnit::RewardedVideo);
    // The showing state changes inside show itself; only the events about it wait.
    EXPECT_TRUE(n.net.isShowing(AdUnit::RewardedVideo));
    EXPECT_THAT(n.heard, IsEmpty());
    n.net.dispatchEvents();
    EXPECT_THAT(n.heard, ElementsAre("RewardedVideo opened", "RewardedVideo started"));
}

TEST(HouseAdNetwork, AShownAdvertisementEndsByItselfInRealTimeOrEarlyOnAClose) {
    struct Case {
        const char* name;
        AdUnit unit;
        double closeAfter; // seconds; 0 lets it run to its end
        bool byClick;      // else by hide()
        // Exact events in order. The reward comes before the close, and only when the video runs
        // to its end.
        std::vector<std::string> ending;
    };
    const Case cases[] = {
        {"video to its end",
         AdUnit::RewardedVideo,
         0,
         false,
         {"RewardedVideo rewarded coins", "RewardedVideo closed"}},
        {"video closed by the overlay", AdUnit::RewardedVideo, 3, true, {"RewardedVideo closed"}},
        {"video hidden", AdUnit::RewardedVideo, 3, false, {"RewardedVideo closed"}},
        {"full-screen to its end", AdUnit::Interstitial, 0, false, {"Interstitial closed"}},
        {"full-screen closed by the overlay", AdUnit::Interstitial, 1, true, {"Interstitial closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network n({.fullscreenSeconds = 5, .videoSeconds = 15});
        n.loadAll();
        n.net.show(c.unit);
        // This frame delivers the opening events, which are then dropped so that heard holds only
        // the ending. It also uses up one frame of the running time, as the remaining seconds
        // show.
        n.frames(1);
        n.heard.clear();
        EXPECT_FALSE(n.net.isLoaded(c.unit)) << "a shown advertisement is used up";
        // Has to match the lengths given to the network above.
        double length = c.unit == AdUnit::RewardedVideo ? 15 : 5;
        EXPECT_NEAR(n.net.remainingSeconds(c.unit), length - kFrame, 1e-6);
        if (c.closeAfter > 0) {
            n.seconds(c.closeAfter);
            EXPECT_THAT(n.heard, IsEmpty());
            if (c.byClick)
                n.net.closeClicked();
            else
                n.net.hide(c.unit);
            n.frames(1);
        } else {
            // A 15 s video lasts 900 frames. One has run, 898 more make 899 with nothing heard,
            // and the next one ends it.
            n.frames(int(std::lround(length / kFrame)) - 2);
            EXPECT_THAT(n.heard, IsEmpty()) << "still up a frame before its end";
            n.frames(1);
        }
        EXPECT_EQ(n.heard, c.ending);
        EXPECT_FALSE(n.net.isShowing(c.unit));
        EXPECT_EQ(n.net.remainingSeconds(c.unit), 0);
        // Longer than the longest advertisement here, so a countdown left running after an early
        // close would be heard.
        n.seconds(20);
        EXPECT_EQ(n.heard, c.ending) << "a closed advertisement says nothing more";
    }
}

TEST(HouseAdNetwork, UnloadedOrDestroyedUnitsShowNothing) {
    Network n;
    for (AdUnit u : {AdUnit::Banner, AdUnit::Interstitial, AdUnit::RewardedVideo}) n.net.show(u);
    n.net.closeClicked();
    n.seconds(1);
    EXPECT_THAT(n.heard, IsEmpty());
    EXPECT_FALSE(n.net.bannerVisible());
    EXPECT_FALSE(n.net.isShowing(AdUnit::Interstitial));

    // A load cut short by a destroy never answers.
    n.net.load(AdUnit::Interstitial, "f");
    n.seconds(0.25);
    n.net.destroy(AdUnit::Interstitial);
    n.seconds(1);
    EXPECT_THAT(n.heard, IsEmpty());
    EXPECT_FALSE(n.net.isLoading(AdUnit::Interstitial));

    // Nor does a full-screen advertisement destroyed while on screen.
    n.loadAll();
    n.net.show(AdUnit::RewardedVideo);
    n.net.destroy(AdUnit::RewardedVideo);
    // Delivers whatever the show and the destroy queued, to be cleared unchecked; the test is
    // about the silence afterwards.
    n.net.dispatchEvents();
    n.heard.clear();
    n.seconds(20);
    EXPECT_THAT(n.heard, IsEmpty());
}

TEST(HouseAdNetwork, TheBannerTogglesAndIsClearedByDestroy) {
    Network n;
    n.loadAll();
    EXPECT_FALSE(n.net.bannerVisible()) << "loaded is not shown";
    n.net.show(AdUnit::Banner);
    EXPECT_TRUE(n.net.bannerVisible());
    EXPECT_TRUE(n.net.isLoaded(AdUnit::Banner)) << "a banner stays loaded while it shows";
    n.net.hide(AdUnit::Banner);
    EXPECT_FALSE(n.net.bannerVisible());
    // Shown again without a new load, so that destroy meets a banner that is up.
    n.net.show(AdUnit::Banner);
    n.net.destroy(AdUnit::Banner);
    EXPECT_FALSE(n.net.bannerVisible());
    EXPECT_FALSE(n.net.isLoaded(AdUnit::Banner));
    n.net.show(AdUnit::Banner);
    EXPECT_FALSE(n.net.bannerVisible());
    // A single dispatch after all the steps would deliver anything they had queued.
    n.frames(1);
    EXPECT_THAT(n.heard, IsEmpty()) << "the banner raises no open or close";
}

TEST(HouseAdNetwork, BadUnitIdsAndOptionsAreNamed) {
    Network n({.delay = 0});
    n.net.load(AdUnit::RewardedVideo, "");
    n.frames(1);
    EXPECT_THAT(n.heard, ElementsAre("RewardedVideo failedToLoad empty unit id"));

    struct Case {
        HouseAdOptions options;
        const char* message; // "" for usable options
    };
    // The limits 0 and 1 are themselves usable. NaN compares false with everything, and infinity
    // is more than 0, so neither is caught by a plain range test alone.
    const Case cases[] = {
        {{}, ""},
        {{.fill = 0, .delay = 0, .fail = 1}, ""},
        {{.fill = 1.5f}, "house ads: fill must be between 0 and 1, got 1.5"},
        {{.fill = NAN}, "house ads: fill must be between 0 and 1, got nan"},
        {{.fail = -0.1f}, "house ads: fail must be between 0 and 1, got -0.1"},
        {{.delay = -1}, "house ads: delay must be 0 or more seconds, got -1"},
        {{.fullscreenSeconds = 0}, "house ads: fullscreenSeconds must be more than 0 seconds, got 0"},
        {{.videoSeconds = INFINITY}, "house ads: videoSeconds must be more than 0 seconds, got inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(houseAdOptionsError(c.options), c.message);

    // Used anyway, bad options are clamped to something playable.
    HouseAdNetwork clamped({.fill = NAN, .delay = -3, .fail = 7, .videoSeconds = -1});
    // An unusable NaN fill becomes 1, so loads still fill, while numbers out of range go to the
    // nearest limit: delay -3 to 0, fail 7 to 1.
    EXPECT_EQ(clamped.options().fill, 1);
    EXPECT_EQ(clamped.options().delay, 0);
    EXPECT_EQ(clamped.options().fail, 1);
    EXPECT_GT(clamped.options().videoSeconds, 0);
}

} // namespace
