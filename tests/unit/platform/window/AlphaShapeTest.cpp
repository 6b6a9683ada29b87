/*
 * Checks how OpaqueRects turns the alpha of a picture into rectangles, using small pictures drawn
 * as text. Picture makes the pixels, Area adds up the result, and the tests compare the pixels
 * covered as well as exact rectangles.
 */
#include "platform/window/AlphaShape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::uint32_t> Picture(const std::vector<const char*>& rows) {
    std::vector<std::uint32_t> pixels;
    // Alpha is the top byte: # becomes fully opaque, + gets alpha 1, and other characters become
    // 0.
    for (const char* row : rows)
        for (const char* c = row; *c != 0; ++c)
            pixels.push_back(*c == '#' ? 0xFF102030u : *c == '+' ? 0x01000000u : 0u);
    return pixels;
}

int Area(const std::vector<Rect>& rects) {
    int area = 0;
    for (const Rect& r : rects)
        area += r.width * r.height;
    return area;
}

TEST(AlphaShape, CoversExactlyThePixelsWithAlpha) {
    // '+' has the smallest alpha there is: it still catches the mouse.
    std::vector<std::uint32_t> pixels = Picture({
        "..##..",
        "..##..",
        "+####.",
        "......",
        "#....#",
    });
    std::vector<Rect> rects = OpaqueRects(pixels, 6, 5, 6);
    // The sum alone could hide an overlap made up for by a gap, so the loops also count the
    // rectangles over each pixel: one where alpha is set, none elsewhere.
    EXPECT_EQ(Area(rects), 4 + 5 + 2);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            int covering = 0;
            for (const Rect& r : rects)
                covering += r.Contains({x, y}) ? 1 : 0;
            EXPECT_EQ(covering, (pixels[y * 6 + x] >> 24) != 0 ? 1 : 0) << x << "," << y;
        }
    }
    // Equal runs of neighbouring rows make one rectangle.
    EXPECT_NE(std::find(rects.begin(), rects.end(), Rect{2, 0, 2, 2}), rects.end());
}

TEST(AlphaShape, KeepsOnlyOpaquePixelsWhenAskedTo) {
    std::vector<std::uint32_t> pixels = Picture({
        "+##+",
        "+##.",
    });
    // Alpha 254 is one short of opaque, so this pixel has to drop out as well.
    pixels[3] = 0xFE102030u;
    std::vector<Rect> rects = OpaqueRects(pixels, 4, 2, 4, ShapeKeeps::Opaque);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (Rect{1, 0, 2, 2}));
    EXPECT_EQ(Area(OpaqueRects(pixels, 4, 2, 4)), 7);
}

TEST(AlphaShape, ReadsRowsByStrideAndIgnoresThePadding) {
    std::vector<std::uint32_t> pixels = Picture({"#.##", "#.##"});
    // Width 2 with stride 4: the last two pixels of each row are set but must not show up.
    std::vector<Rect> rects = OpaqueRects(pixels, 2, 2, 4);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (Rect{0, 0, 1, 2}));
    EXPECT_TRUE(OpaqueRects(Picture({"...."}), 4, 1, 4).empty());
}

}  // namespace
