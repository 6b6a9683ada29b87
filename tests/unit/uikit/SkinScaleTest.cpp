#include "uikit/SkinScale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    int windowScale;
    int skinScale;
};

const ScaleCase kCases[] = {
    {1, 1},
    {2, 2},
    // No drawing at 3: the one at 2 blown up a little is sharper than the one at 1 blown up three times.
    {3, 2},
    {4, 2},
    // What a window without a screen might say.
    {0, 1},
    {-1, 1},
};

class SkinScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SkinScale, PicksTheDrawingForTheWindowsScale) {
    EXPECT_EQ(SkinScaleFor(GetParam().windowScale), GetParam().skinScale);
}

INSTANTIATE_TEST_SUITE_P(Scales, SkinScale, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Window" + std::to_string(info.index); });

}  // namespace
