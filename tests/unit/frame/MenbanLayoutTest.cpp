/*
 * Checks where the clock and the text of the waiting screen go for a given client size, and which
 * image each animation step shows. The layout cases are a table run through one parameterised
 * test; the animation tests feed each returned step back in, as a timer would.
 */
#include "frame/MenbanLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Places {
    const char* name;
    Size client;
    Rect clock;
    Rect text;
};

void PrintTo(const Places& p, std::ostream* out) {
    *out << p.name;
}

constexpr Size kClock{23, 23};

// For 1025x769 the text goes to x (1025-200)/2 = 412 and y (769-31)/2 = 369, the clock to x
// (1025-23)/2 = 501 and y 373-40 = 333.
const Places kPlaces[] = {
    {"MaximisedFrame", {1600, 870}, {788, 383, 23, 23}, {700, 419, 200, 31}},
    {"OddSizesRoundDown", {1025, 769}, {501, 333, 23, 23}, {412, 369, 200, 31}},
    {"NarrowerThanTheText", {150, 100}, {63, -2, 23, 23}, {-25, 34, 200, 31}},
    // Halves of negative numbers round down too.
    {"SmallerThanTheClock", {20, 20}, {-2, -42, 23, 23}, {-90, -6, 200, 31}},
};

class MenbanPlaces : public ::testing::TestWithParam<Places> {};

TEST_P(MenbanPlaces, ClockFortyPixelsAboveTheCentredText) {
    EXPECT_EQ(MenbanClockRect(GetParam().client, kClock), GetParam().clock);
    EXPECT_EQ(MenbanTextRect(GetParam().client), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(MenbanLayout, MenbanPlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenbanLayout, AnimationCyclesTheFourFramesFromStepOne) {
    std::vector<int> images;
    int step = 1;
    for (int i = 0; i < 9; ++i) {
        MenbanTick tick = MenbanAnimationTick(step);
        images.push_back(tick.image);
        step = tick.nextStep;
    }
    EXPECT_EQ(images, (std::vector<int>{276, 277, 278, 279, 276, 277, 278, 279, 276}));
}

TEST(MenbanLayout, AStepOutsideOneToFourStartsAgain) {
    for (int step : {0, 5, -3, 1000}) {
        MenbanTick tick = MenbanAnimationTick(step);
        EXPECT_EQ(tick.image, 276) << step;
        EXPECT_EQ(tick.nextStep, 2) << step;
    }
    // Step 4 hands back 5 rather than 1; the wrap happens on the next tick, which treats 5 as out
    // of range, shows 276 and returns 2.
    EXPECT_EQ(MenbanAnimationTick(4).nextStep, 5);
}

}  // namespace
