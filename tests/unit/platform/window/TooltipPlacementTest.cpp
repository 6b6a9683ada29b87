/*
 * Checks where TooltipPlace puts a 120x24 tip for a pointer position, on a monitor at the origin
 * and on one to its right.
 */
#include "platform/window/TooltipPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Rect kMonitor{0, 0, 1600, 900};
constexpr Size kTip{120, 24};

struct Placement {
    const char* name;
    Point pointer;
    Rect place;
};

void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.name;
}

// The tip's top goes 20 below the pointer, or its bottom 4 above it where that would pass the
// lower edge: 890 + 20 + 24 is over 900, so y becomes 890 - 4 - 24 = 862.
const Placement kPlacements[] = {
    {"BelowThePointerWhereItFits", {400, 300}, {400, 320, 120, 24}},
    {"MovedLeftAtTheRightEdge", {1590, 300}, {1480, 320, 120, 24}},
    {"AboveThePointerAtTheBottomEdge", {400, 890}, {400, 862, 120, 24}},
    {"IntoTheCornerAtTheBottomRight", {1599, 899}, {1480, 871, 120, 24}},
    {"NeverPastTheLeftOrTopEdge", {-50, -40}, {0, 0, 120, 24}},
};

class TooltipPlacements : public ::testing::TestWithParam<Placement> {};

TEST_P(TooltipPlacements, KeepTheWholeTipOnTheMonitor) {
    EXPECT_EQ(TooltipPlace(GetParam().pointer, kTip, kMonitor), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Cases, TooltipPlacements, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TooltipPlacement, FollowsAMonitorThatDoesNotStartAtTheOrigin) {
    Rect second{1600, 0, 1280, 1024};
    // The limit on the right is 1600 + 1280 - 120 = 2760, in the same coordinates as the pointer.
    EXPECT_EQ(TooltipPlace({2870, 1020}, kTip, second), (Rect{2760, 992, 120, 24}));
}

}  // namespace
