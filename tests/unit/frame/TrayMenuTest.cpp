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

TEST(TrayMenu, HoldsShowHideClearCacheAndExitInThatOrder) {
    ASSERT_EQ(kTrayMenuItems.size(), 3u);
    EXPECT_EQ(kTrayMenuItems[0].id, 32775);
    EXPECT_EQ(kTrayMenuItems[0].text, "隐藏/显示(F10)");
    EXPECT_EQ(kTrayMenuItems[1].id, 32776);
    EXPECT_EQ(kTrayMenuItems[1].text, "清理缓存");
    EXPECT_EQ(kTrayMenuItems[2].id, 32777);
    EXPECT_EQ(kTrayMenuItems[2].text, "退出");
}

}  // namespace
