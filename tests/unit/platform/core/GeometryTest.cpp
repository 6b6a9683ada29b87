/*
 * Checks where a window is placed: centred on its owner, or on the work area if it has none, then
 * moved inside the work area.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

namespace {

struct CentringCase {
    const char* name;
    bool hasOwner;
    Rect owner;
    Rect expected;
};

// A 256 x 112 window on a 1600 x 900 work area that starts at (0, 24).
const CentringCase kCentring[] = {
    {"OnTheWorkArea", false, {}, {672, 406, 256, 112}},
    {"OverItsOwner", true, {100, 100, 400, 300}, {172, 194, 256, 112}},
    {"OwnerHalfOffTheLeftEdge", true, {-300, 400, 400, 100}, {0, 394, 256, 112}},
    {"OwnerBelowTheBottomEdge", true, {1300, 880, 400, 100}, {1344, 788, 256, 112}},
    {"OwnerSmallerThanTheWindow", true, {700, 500, 10, 10}, {577, 449, 256, 112}},
};

class Centring : public ::testing::TestWithParam<CentringCase> {};

TEST_P(Centring, PlacesTheWindowOverItsOwnerInsideTheWorkArea) {
    const CentringCase& c = GetParam();
    Rect workArea{0, 24, 1600, 876};
    // A null owner selects the work area: x is (1600 - 256) / 2 = 672, y is 24 + (876 - 112) / 2 =
    // 406. The owner at -300 gives x -300 + 72 = -228, which is raised to 0.
    EXPECT_EQ(CenteredWindowRect({256, 112}, c.hasOwner ? &c.owner : nullptr, workArea), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Centring, ::testing::ValuesIn(kCentring),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
