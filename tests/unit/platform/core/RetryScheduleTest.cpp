/*
 * Checks that a RetrySchedule hands out pauses that double from the first value up to a cap, and
 * that Reset goes back to the first. One parameterised test runs the table: for a row it builds a
 * fresh schedule and asks for as many pauses as the row lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RetrySchedule.h"

namespace {

struct ScheduleCase {
    const char* name;
    unsigned first;
    unsigned cap;
    std::vector<unsigned> pauses;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) {
    *out << c.name;
}

class Pauses : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(Pauses, DoubleUpToTheCap) {
    RetrySchedule schedule(GetParam().first, GetParam().cap);
    std::vector<unsigned> pauses;
    for (std::size_t i = 0; i < GetParam().pauses.size(); ++i)
        pauses.push_back(schedule.NextPause());
    EXPECT_EQ(pauses, GetParam().pauses);
}

// Doubling 3000000000 gives 6000000000, which a 32-bit unsigned wraps to 1705032704, below the
// cap. The expected 4000000000 needs the cap to be applied before such a wrap.
INSTANTIATE_TEST_SUITE_P(
    Schedules, Pauses,
    ::testing::Values(
        ScheduleCase{
            "OneSecondToHalfAMinute", 1000, 30000, {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}},
        ScheduleCase{"CapReachedExactly", 1000, 8000, {1000, 2000, 4000, 8000, 8000}},
        ScheduleCase{"FirstAboveTheCap", 5000, 3000, {3000, 3000}},
        ScheduleCase{
            "NoOverflowNearTheTop", 3000000000u, 4000000000u, {3000000000u, 4000000000u, 4000000000u}},
        ScheduleCase{"NoPauseAtAll", 0, 30000, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST(RetrySchedule, ASuccessStartsOver) {
    RetrySchedule schedule(1000, 30000);
    schedule.NextPause();
    schedule.NextPause();
    schedule.NextPause();
    schedule.Reset();
    EXPECT_EQ(schedule.NextPause(), 1000u);
    EXPECT_EQ(schedule.NextPause(), 2000u);
}

}  // namespace
