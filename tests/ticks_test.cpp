// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The tick counter against a fake clock: every whole interval since the start is handed out once, on time.
#include "game/ticks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// Clock readings are in nanoseconds but the interval passed to take() is in milliseconds, so
// take(2 * ms, 2) covers one interval.
constexpr std::int64_t ms = 1'000'000;  // nanoseconds

struct TakeCase {
    // Ends up in the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::int64_t startNs;
    std::vector<std::int64_t> takesNs;     // the clock at each take
    std::vector<std::int64_t> expected;    // ticks handed out by each take
    // GoogleTest finds this by argument-dependent lookup and shows the name in its messages.
    friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }
};

class TickCounterTakes : public testing::TestWithParam<TakeCase> {};

TEST_P(TickCounterTakes, handsOutEachWholeIntervalOnceAndNoneEarly)
{
    const TakeCase& c = GetParam();
    game::TickCounter ticks;
    ticks.start(c.startNs);
    std::vector<std::int64_t> got;
    // One counter serves all takes of a case, so each expected value is what that take adds: 9 ms
    // gives 4, then 10 ms gives 1.
    for (std::int64_t now : c.takesNs)
        got.push_back(ticks.take(now, 2));
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FakeClock, TickCounterTakes,
    testing::Values(
        TakeCase{"justBeforeAndAtTheFirstTick", 0, {2 * ms - 1, 2 * ms, 2 * ms}, {0, 1, 0}},
        TakeCase{"aLongWaitDeliversAllItsTicksAtOnce", 0, {10'000 * ms + 3}, {5000}},
        TakeCase{"remaindersAreCarriedNotDropped", 0, {3 * ms, 5 * ms, 6 * ms - 1, 6 * ms}, {1, 1, 0, 1}},
        TakeCase{"countsFromTheStartNotFromZero", 7 * ms + 500, {9 * ms + 499, 9 * ms + 500, 13 * ms + 500}, {0, 1, 2}},
        TakeCase{"aClockBeforeTheStartGivesNothing", 50 * ms, {10 * ms, 50 * ms, 52 * ms}, {0, 0, 1}},
        TakeCase{"aClockThatStepsBackTakesNothingTwice", 0, {9 * ms, 4 * ms, 9 * ms, 10 * ms}, {4, 0, 0, 1}}),
    [](const testing::TestParamInfo<TakeCase>& info) { return info.param.name; });

TEST(TickCounter, manySmallIrregularStepsAddUpToTheIdealTimersCount)
{
    game::TickCounter ticks;
    ticks.start(123);
    std::int64_t now = 123, total = 0;
    for (int i = 0; i < 10'000; ++i) {
        // The first step is 0, and the largest product, 9999 * 7919, still fits a 32-bit int.
        now += (i * 7919) % (5 * ms);  // steps from 0 to just under 5 ms
        total += ticks.take(now, 2);
        // Checked after each step, so a lost remainder shows where it first costs a tick.
        ASSERT_EQ(total, (now - 123) / (2 * ms)) << "after step " << i;
    }
    EXPECT_EQ(ticks.taken(), total);
}

TEST(TickCounter, aTimerWithoutIntervalNeverTicks)
{
    game::TickCounter ticks;
    ticks.start(0);
    EXPECT_EQ(ticks.take(1000 * ms, 0), 0);
}

TEST(TickCounter, startingAgainCountsFromTheNewStart)
{
    game::TickCounter ticks;
    ticks.start(0);
    EXPECT_EQ(ticks.take(20 * ms, 2), 10);
    // The new start discards the earlier 10 ticks: 3 ms on, one interval is whole and 1 ms
    // remains.
    ticks.start(100 * ms);
    EXPECT_EQ(ticks.take(103 * ms, 2), 1);
}

}  // namespace
