// The game's random ranges and clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/services.h"

using namespace engine;

TEST(Random, RangesKeepTheirEndsAndSeedsRepeat) {
    Random r(7);
    std::set<int> ints;
    // Both start at the opposite end of the interval, so neither check below can pass without a
    // real draw close to that end.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        int n = r.range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3) << "the upper end is excluded";
        ints.insert(n);
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float f = r.range(2.5f, 3.5f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 3.5f);
    }
    // The bounds above allow only -2, -1, 0, 1 and 2, so five distinct values mean each one was
    // drawn.
    EXPECT_EQ(ints.size(), 5u);
    EXPECT_LT(lowest, 1e-4f) << "draws reach both ends of [0, 1]";
    EXPECT_GT(highest, 1 - 1e-4f);
    EXPECT_EQ(r.range(4, 4), 4) << "an empty range gives its lower end";
    EXPECT_EQ(r.range(5, 1), 5);
    Random a(42), b(42), c(43);
    EXPECT_EQ(a.next(), b.next());
    // A fresh generator is needed because a has already moved past its first draw.
    EXPECT_NE(Random(42).next(), c.next());
}

TEST(Clock, IsoTimesAndLocalDates) {
    struct Case {
        const char* text;
        bool ok;
        int64_t millis;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", true, 0},
        {"2026-12-23T10:00:00Z", true, 1798020000000},
        {"2026-12-23T10:00:00.250Z", true, 1798020000250},
        {"2026-12-23T12:00:00+02:00", true, 1798020000000},
        {"2024-02-29T00:00:00Z", true, 1709164800000},
        {"2023-02-29T00:00:00Z", false, 0},
        {"2026-13-01T00:00:00Z", false, 0},
        {"2026-12-23T10:00:00", false, 0},
        {"2026-12-23T10:00:00Zjunk", false, 0},
        {"yesterday", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no good case expects, so the 1970 case, whose answer is 0, passes only
        // if the parser wrote it.
        int64_t v = -1;
        EXPECT_EQ(parseIsoTime(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.millis) << c.text;
        }
    }
    // The table's 10:00 UTC plus 14 h (50400000 ms) is 1798070400000, the midnight that starts 24
    // December.
    FixedClock eastOfUtc(1798070400000 - 1, 60); // a millisecond before midnight UTC, 23:59 in UTC+1... +1 h
    EXPECT_EQ(eastOfUtc.localDate(), (CalendarDate{2026, 12, 24}));
    FixedClock utc(1798070400000 - 1);
    EXPECT_EQ(utc.localDate(), (CalendarDate{2026, 12, 23}));
    // Truncating division would put -1 ms in day 0, 1 January 1970; times before the epoch must
    // round down to the previous day.
    EXPECT_EQ(dateFromUtcMillis(-1), (CalendarDate{1969, 12, 31}));
}
