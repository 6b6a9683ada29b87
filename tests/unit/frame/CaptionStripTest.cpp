/*
 * Checks pixel by pixel where CaptionStrip puts its left, fill and right images. PaintedStrip
 * first fills a surface with opaque magenta and then paints the strip over it, so a pixel the
 * strip did not touch still reads 0xFFFF00FF. The expected colours come from the same images,
 * loaded separately.
 */
#include "frame/CaptionStrip.h"

#include <gtest/gtest.h>

#include "frame/CaptionLayout.h"
#include "uikit/PngImage.h"

namespace {

// Cairo may hold drawing back, so the surface must be flushed before its memory is read. The
// stride comes in bytes and is divided by 4 to count 32-bit pixels, as rows may be padded.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface) / 4;
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface))[y * stride + x];
}

int WidthOf(int image) {
    CairoSurface surface = LoadPngImage(image);
    return cairo_image_surface_get_width(surface.get());
}

// The strip as a window of `width` shows it, below which a marker colour lies.
CairoSurface PaintedStrip(const CaptionStrip& strip, int width) {
    CairoSurface window(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 40));
    CairoContext cr(cairo_create(window.get()));
    cairo_set_source_rgb(cr.get(), 1, 0, 1);
    cairo_paint(cr.get());
    strip.Paint(cr.get(), width);
    return window;
}

TEST(CaptionStrip, PutsItsPiecesLeftAcrossAndRightAtEveryWidth) {
    CaptionStrip strip;
    ASSERT_TRUE(strip.Load());
    CairoSurface left = LoadPngImage(kCaptionLeftImage);
    CairoSurface fill = LoadPngImage(kCaptionFillImage);
    CairoSurface right = LoadPngImage(kCaptionRightImage);
    const int leftWidth = WidthOf(kCaptionLeftImage);
    const int rightWidth = WidthOf(kCaptionRightImage);
    for (int width : {1000, 1600, 1920}) {
        SCOPED_TRACE(width);
        CairoSurface window = PaintedStrip(strip, width);
        for (int y : {0, 14, kCaptionHeight - 1}) {
            EXPECT_EQ(PixelAt(window.get(), 0, y), PixelAt(left.get(), 0, y));
            EXPECT_EQ(PixelAt(window.get(), leftWidth - 1, y), PixelAt(left.get(), leftWidth - 1, y));
            // The first fill column, the middle and the last one before the right piece. Each is
            // compared with column 0 of the fill image, so the fill must look the same across its
            // width.
            for (int x : {leftWidth, width / 2, width - rightWidth - 1})
                EXPECT_EQ(PixelAt(window.get(), x, y), PixelAt(fill.get(), 0, y)) << x;
            EXPECT_EQ(PixelAt(window.get(), width - rightWidth, y), PixelAt(right.get(), 0, y));
            EXPECT_EQ(PixelAt(window.get(), width - 1, y), PixelAt(right.get(), rightWidth - 1, y));
        }
        // Nothing below the strip is touched.
        EXPECT_EQ(PixelAt(window.get(), width / 2, kCaptionHeight), 0xFFFF00FFu);
    }
}

TEST(CaptionStrip, WithoutItsImagesPaintsNothing) {
    CaptionStrip strip;
    EXPECT_FALSE(strip.IsLoaded());
    CairoSurface window = PaintedStrip(strip, 1000);
    EXPECT_EQ(PixelAt(window.get(), 10, 10), 0xFFFF00FFu);
}

}  // namespace
