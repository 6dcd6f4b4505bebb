// The mixed-wave picker on its own: full quotas decide without a draw (so replays stay in step),
// open quotas follow the 0.4 and 0.3 / 0.6 shares, and a wave never goes past a kind's quota.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/services.h"
#include "spawning/level_spawn_data_controler.h"

using namespace game;

namespace {

constexpr int A = 7, B = 8, C = 9; // three distinct kinds, so a result names its branch

// How many value() draws took `before` to `after`.
int drawsBetween(const engine::Random& before, const engine::Random& after) {
    // Each guess k replays the start state with k value() calls, then compares the next raw output
    // of both generators. Both are copied anew each time, so neither argument moves. The result -1
    // means no count from 0 to 3 matched, which equals no expected count and so fails the test.
    for (int k = 0; k <= 3; ++k) {
        engine::Random probe = before, target = after;
        for (int i = 0; i < k; ++i) probe.value();
        if (probe.next() == target.next()) return k;
    }
    return -1;
}

struct Counters {
    int t1 = 0, t2 = 0, t3 = 0;
};

// Sets the counters directly, as if c.t1, c.t2 and c.t3 enemies of the wave had already been
// picked, so a test can start from any mix of full and open quotas.
LevelSpawnDataControler pickerWith(Counters c) {
    LevelSpawnDataControler p(4, 8);
    p.temp1 = c.t1;
    p.temp2 = c.t2;
    p.temp3 = c.t3;
    return p;
}

} // namespace

TEST(LevelSpawnDataControler, FullQuotasDecideAndOnlyTheDrawsTheRulesNameAreTaken) {
    // n is the wave size, n1 and n2 the quotas of A and B. The last kind gets the remainder: 8 - 3
    // = 5 for B in a pair, 8 - 2 - 3 = 3 for C in a three, and 5 - 2 - 3 = 0 in the row with a
    // third quota of 0.
    struct Case {
        const char* what;
        bool three;
        Counters before;
        int n, n1, n2;
        std::set<int> kinds; // what may come out
        // With three kinds one draw is expected even when two quotas are full and the answer is
        // forced, and two when one quota is full. A skipped or extra draw would shift every later
        // result taken from the same generator.
        int draws;
    };
    // Wave of 8; two kinds: quotas 3 and 5; three kinds: quotas 2, 3 and 3.
    const Case cases[] = {
        {"two: first full", false, {3, 0, 0}, 8, 3, 0, {B}, 0},
        {"two: first full wins over second full", false, {3, 5, 0}, 8, 3, 0, {B}, 0},
        {"two: second full", false, {0, 5, 0}, 8, 3, 0, {A}, 0},
        {"two: none full", false, {1, 1, 0}, 8, 3, 0, {A, B}, 1},
        {"three: first two full", true, {2, 3, 0}, 8, 2, 3, {C}, 1},
        {"three: second and third full", true, {0, 3, 3}, 8, 2, 3, {A}, 1},
        {"three: first full", true, {2, 0, 0}, 8, 2, 3, {B, C}, 2},
        {"three: second full", true, {0, 3, 0}, 8, 2, 3, {A, C}, 2},
        {"three: third full", true, {0, 0, 3}, 8, 2, 3, {A, B}, 2},
        {"three: a third quota of 0 is full from the start", true, {0, 0, 0}, 5, 2, 3, {A, B}, 2},
        {"three: none full", true, {1, 1, 1}, 8, 2, 3, {A, B, C}, 1},
    };
    for (const Case& c : cases) {
        // The allowed kinds and the draw count must hold whatever the random values are, so each
        // row is tried with twenty seeds.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            engine::Random random(seed);
            // Copied before the pick, because the picker advances `random` itself and drawsBetween
            // needs the state it started from.
            const engine::Random before = random;
            LevelSpawnDataControler p = pickerWith(c.before);
            const int kind = c.three ? p.GetRandomTypeInThree(A, B, C, c.n, c.n1, c.n2, random)
                                     : p.GetRandomTypeInTwo(A, B, c.n, c.n1, random);
            EXPECT_TRUE(c.kinds.count(kind)) << "got kind " << kind;
            EXPECT_EQ(drawsBetween(before, random), c.draws);
            // Exactly the counter of the kind that came out went up by one.
            const Counters expected{c.before.t1 + (kind == A), c.before.t2 + (kind == B),
                                    c.before.t3 + (kind == C)};
            EXPECT_EQ(p.temp1, expected.t1);
            EXPECT_EQ(p.temp2, expected.t2);
            EXPECT_EQ(p.temp3, expected.t3);
        }
    }
}

TEST(LevelSpawnDataControler, OpenQuotasFollowTheirShares) {
    struct Case {
        const char* what;
        bool three;
        Counters before;
        std::map<int, double> shares;
    };
    // Wave of 8 with quotas 3 (two kinds), or 2, 3 and 3 (three kinds).
    const Case cases[] = {
        {"two kinds: the first below 0.4", false, {0, 0, 0}, {{A, 0.4}, {B, 0.6}}},
        {"three kinds: 0.3 and 0.6 split the first value", true, {0, 0, 0}, {{A, 0.3}, {B, 0.3}, {C, 0.4}}},
        {"first full: the second wins above 0.4", true, {2, 0, 0}, {{B, 0.6}, {C, 0.4}}},
        {"second full: the first wins above 0.4", true, {0, 3, 0}, {{A, 0.6}, {C, 0.4}}},
        {"third full: the first wins above 0.4", true, {0, 0, 3}, {{A, 0.6}, {B, 0.4}}},
    };
    // With 20000 picks the standard error of a 0.6 share is about 0.0035, so the tolerance of
    // 0.015 is more than four times that.
    constexpr int kTrials = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random random(2024);
        std::map<int, int> seen;
        for (int i = 0; i < kTrials; ++i) {
            // A fresh picker for each trial keeps the counters from filling up, while the
            // generator runs on across trials, so each pick is a new sample of the same situation.
            LevelSpawnDataControler p = pickerWith(c.before);
            ++seen[c.three ? p.GetRandomTypeInThree(A, B, C, 8, 2, 3, random)
                           : p.GetRandomTypeInTwo(A, B, 8, 3, random)];
        }
        for (const auto& [kind, share] : c.shares)
            EXPECT_NEAR(double(seen[kind]) / kTrials, share, 0.015) << "kind " << kind;
        int total = 0;
        // A kind outside the expected shares adds 0 here, so a single stray result leaves the
        // total short of kTrials.
        for (const auto& [kind, count] : seen) total += c.shares.count(kind) ? count : 0;
        EXPECT_EQ(total, kTrials) << "no other kind comes out";
    }
}

TEST(LevelSpawnDataControler, AWholeWaveKeepsEachKindWithinItsQuota) {
    struct Case {
        bool three;
        int n, n1, n2;
    };
    // The rows include quotas larger than the wave. In {3, 5, 0} the first quota covers all three
    // enemies, so B must not appear; in {4, 2, 3} the two fixed quotas add up to 5 for a wave of
    // 4.
    const Case cases[] = {
        {false, 8, 3, 0}, {false, 8, 1, 0}, {false, 5, 5, 0}, {false, 3, 5, 0},
        {true, 8, 2, 3},  {true, 10, 1, 2}, {true, 5, 2, 3},  {true, 4, 2, 3},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE("wave of " + std::to_string(c.n) + ", quotas " + std::to_string(c.n1) + "/" +
                         std::to_string(c.n2) + ", seed " + std::to_string(seed));
            engine::Random random(seed);
            // One picker serves the whole wave, since its counters carry the quotas from one pick
            // to the next.
            LevelSpawnDataControler p(3, c.n);
            std::map<int, int> made;
            for (int i = 0; i < c.n; ++i)
                ++made[c.three ? p.GetRandomTypeInThree(A, B, C, c.n, c.n1, c.n2, random)
                               : p.GetRandomTypeInTwo(A, B, c.n, c.n1, random)];
            // Looking up a kind that did not come out gives 0, so the sum and the counter checks
            // also work for waves that lack a kind.
            EXPECT_EQ(made[A] + made[B] + made[C], c.n);
            EXPECT_EQ(made[A], p.temp1);
            EXPECT_EQ(made[B], p.temp2);
            EXPECT_EQ(made[C], p.temp3);
            if (c.three) {
                EXPECT_LE(made[A], c.n1);
                EXPECT_LE(made[B], c.n2);
            } else {
                // With both quotas fixed the wave comes out exactly as they say.
                EXPECT_EQ(made[A], std::min(c.n, c.n1));
                // For a wave of 8 with a first quota of 3 this means exactly 3 of A and 5 of B, in
                // whatever order they were drawn.
                EXPECT_EQ(made[B], c.n - std::min(c.n, c.n1));
            }
        }
    }
}
