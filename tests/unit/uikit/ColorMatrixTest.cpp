#include "uikit/ColorMatrix.h"

#include <gtest/gtest.h>

namespace {

struct PixelCase {
    const char* name;
    std::uint32_t before;  // premultiplied ARGB32
    std::uint32_t after;
};

// Each channel c becomes 1.05 c + 0.05 of the unpremultiplied colour; alpha stays.
const PixelCase kPixels[] = {
    {"OpaqueBlackLiftsToThirteen", 0xFF000000, 0xFF0D0D0D},
    {"OpaqueWhiteStaysClamped", 0xFFFFFFFF, 0xFFFFFFFF},
    {"OpaqueChannelsEachBrighten", 0xFFC86432, 0xFFDF7641},
    // 64 at alpha 128 is the colour 127.5: 0.575 of full, premultiplied again 74. Working
    // on the premultiplied value would give 80, brighter than the alpha allows.
    {"HalfTransparentWorksOnTheColour", 0x80404040, 0x804A4A4A},
    {"FullyTransparentStaysEmpty", 0x00000000, 0x00000000},
};

class HoverMatrixPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(HoverMatrixPixels, BrightenTheUnpremultipliedColour) {
    std::uint32_t pixel = GetParam().before;
    ApplyColorMatrix(HoverMatrix(), {&pixel, 1});
    EXPECT_EQ(pixel, GetParam().after) << std::hex << pixel;
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverMatrixPixels, ::testing::ValuesIn(kPixels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorMatrix, AlphaRowAndOffsetsAreHonoured) {
    // Swap red and blue, halve alpha: the general matrix, not only the hover one.
    ColorMatrix m{};
    m[0][2] = 1;
    m[2][0] = 1;
    m[1][1] = 1;
    m[3][3] = 0.5f;
    m[4][4] = 1;
    std::uint32_t pixel = 0xFFFF0000;  // opaque red
    ApplyColorMatrix(m, {&pixel, 1});
    EXPECT_EQ(pixel, 0x80000080u);  // half-transparent blue, premultiplied
}

}  // namespace
