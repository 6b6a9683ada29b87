#include "frame/TrayMenu.h"

#include <gtest/gtest.h>

namespace {

struct Placement {
    const char* name;
    Point pointer;
    Point topLeft;
};

void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.name;
}

// The toolkit pushes a menu that sticks out back onto the screen; the place itself is plain.
const Placement kPlacements[] = {
    {"LeftOfThePointerAtItsHeight", {1500, 12}, {1370, 12}},
    {"PastTheLeftEdgeNearIt", {40, 880}, {-90, 880}},
    {"AtTheOrigin", {0, 0}, {-130, 0}},
};

class TrayMenuPlaces : public ::testing::TestWithParam<Placement> {};

TEST_P(TrayMenuPlaces, OpensLeftOfThePointer) {
    EXPECT_EQ(TrayMenuPlace(GetParam().pointer), GetParam().topLeft);
}

INSTANTIATE_TEST_SUITE_P(TrayMenu, TrayMenuPlaces, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
