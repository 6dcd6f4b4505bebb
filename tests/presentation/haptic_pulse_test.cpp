// Blows felt in the hands: a light pulse for a strike that lands, a strong one for a blow taken,
// each traced; none at all with the profile's "vibration" at 0.
#include <gtest/gtest.h>

#include <optional>

#include "app/common/harness.h"
#include "core/profile_keys.h"
#include "presentation/haptic_pulse.h"

using namespace engine;
using namespace game;

namespace {

// What one scenario left behind, held by value because the harness in play() dies on return.
// `pulses` is what the haptics recorder received and `traced` counts trace events, so the test can
// hold two records of the same pulse against the kills and hits that should have caused it.
struct Felt {
    std::vector<RecordingHaptics::Pulse> pulses;
    int traced = 0, kills = 0, hits = 0;
};

// A scenario played with `vibration` in the profile (nothing: a first run's), `act` pressing.
Felt play(const char* scenario, std::optional<int> vibration, const std::function<void(Harness&)>& act) {
    Harness h;
    // Written before the scenario starts, so the setting is in place from the first frame. An
    // empty optional leaves the key missing, which is a different case from a stored 0.
    if (vibration) h.store().setInt(profile::kVibration, *vibration);
    std::string error;
    EXPECT_TRUE(h.startScenario(scenario, error)) << error;
    act(h);
    // The order must follow Felt's fields: three of them are ints, so a swap would still compile.
    return {h.haptics().pulses, h.eventCount("haptic"), h.eventCount("kill"), h.eventCount("playerHit")};
}

bool same(const RecordingHaptics::Pulse& p, HapticPulse q) {
    return p.strength == q.strength && p.seconds == q.seconds;
}

struct Setting {
    std::optional<int> vibration;
    bool felt;
};

TEST(Haptics, AStrikeThatLandsPulsesLightlyABlowTakenStronglyAndVibrationOffFeelsNothing) {
    const Setting settings[] = {{std::nullopt, true}, {1, true}, {0, false}};
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.vibration ? std::to_string(*s.vibration) : "first run");
        const Felt strike = play("enemy_in_reach", s.vibration, [](Harness& h) {
            h.stepSeconds(0.2);
            h.key(Key::Right);
            h.stepSeconds(1);
        });
        ASSERT_GE(strike.kills, 1) << "the dash struck the enemy in reach";
        // Stops at the second blow or after 20 s; the assertion on `hits` tells the two apart.
        const Felt blows = play("enemies_both_sides", s.vibration, [](Harness& h) {
            h.stepUntil([&] { return h.eventCount("playerHit") >= 2; }, 20);
        });
        ASSERT_GE(blows.hits, 2) << "the enemies reached the fighter";
        if (!s.felt) {
            EXPECT_TRUE(strike.pulses.empty());
            EXPECT_TRUE(blows.pulses.empty());
            EXPECT_EQ(strike.traced + blows.traced, 0);
            continue;
        }
        // Equality ties one light pulse to one kill: with two kills, a blow taken during the dash
        // would add a third pulse and fail here.
        ASSERT_EQ(strike.pulses.size(), size_t(strike.kills));
        for (const auto& p : strike.pulses) EXPECT_TRUE(same(p, kStrikePulse));
        ASSERT_EQ(blows.pulses.size(), size_t(blows.hits));
        for (const auto& p : blows.pulses) EXPECT_TRUE(same(p, kHitPulse));
        EXPECT_EQ(strike.traced, int(strike.pulses.size()));
        EXPECT_EQ(blows.traced, int(blows.pulses.size()));
    }
}

} // namespace
