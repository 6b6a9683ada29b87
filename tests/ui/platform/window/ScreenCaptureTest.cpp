/*
 * Shows two dialogs of different colours side by side, captures rectangles that lie on them or
 * partly or wholly off the screen, and compares each image's size and one of its pixels with what
 * is expected there.
 */
#include "platform/window/ScreenCapture.h"

#include <gtest/gtest.h>

#include "platform/system/Toolkit.h"
#include "support/RecordingDialog.h"

namespace {

std::uint32_t Rgb(cairo_surface_t* image, int x, int y) {
    // Cairo may still hold back drawing; the flush has to come before the pixels are read straight
    // from memory.
    cairo_surface_flush(image);
    return reinterpret_cast<const std::uint32_t*>(
               cairo_image_surface_get_data(image))[y * cairo_image_surface_get_stride(image) / 4 + x] &
           0xFFFFFF;
}

TEST(ScreenCapture, ReadsWhatTheScreenShowsAndLeavesWhatIsOffItBlack) {
    ASSERT_TRUE(InitToolkit());
    RecordingDialog left({100, 80}, 0xC03020);
    RecordingDialog right({100, 80}, 0x2050D0);
    ASSERT_TRUE(left.ShowAt({0, 300}));
    ASSERT_TRUE(right.ShowAt({100, 300}));

    struct Case {
        Rect rect;
        Point at;
        std::uint32_t colour;
    };
    // `at` counts from the capture's own corner. A capture from x 50 meets the right dialog, at
    // screen x 100, in column 50; one from x -40 meets the screen's edge in column 40.
    const Case kCases[] = {
        {{0, 300, 200, 80}, {0, 0}, 0xC03020},        {{0, 300, 200, 80}, {199, 79}, 0x2050D0},
        {{50, 310, 100, 20}, {49, 5}, 0xC03020},      {{50, 310, 100, 20}, {50, 5}, 0x2050D0},
        {{-40, 320, 100, 20}, {39, 10}, 0x000000},    {{-40, 320, 100, 20}, {40, 10}, 0xC03020},
        {{-300, -300, 100, 100}, {50, 50}, 0x000000},
    };
    for (const Case& c : kCases) {
        CairoSurface image = CaptureScreenArea(c.rect);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(image.get()), c.rect.width);
        EXPECT_EQ(cairo_image_surface_get_height(image.get()), c.rect.height);
        EXPECT_EQ(Rgb(image.get(), c.at.x, c.at.y), c.colour)
            << c.rect.x << "," << c.rect.y << " at " << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(CaptureScreenArea({10, 10, 0, 5}), nullptr);
}

}  // namespace
