/*
 * Draws into cairo image surfaces in memory and checks the resulting pixels, with no window or
 * screen. Canvas makes a surface of one colour, the code under test draws on it, and PixelAt and
 * Inked read back single pixels or the box of everything that changed. The tests cover decoding
 * PNG data, picking a skin image by scale, the buffered CMyMemDC and text in a box. The last ones
 * ask Pango which fonts it would use, so their result depends on the fonts installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "platform/core/Holders.h"
#include "uikit/GdiPlusBitmap.h"
#include "uikit/MessageBoxLayout.h"
#include "uikit/MyMemDC.h"
#include "uikit/PngImage.h"
#include "uikit/SkinImage.h"
#include "uikit/TextFont.h"

namespace {

CairoSurface Canvas(int width, int height, std::uint32_t fill) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // Runs through the rows as one block, which holds because an ARGB32 row takes exactly four
    // bytes per pixel, without padding.
    for (int i = 0; i < width * height; ++i)
        pixels[i] = fill;
    // Cairo has to be told of pixels written behind its back, or it may go on using what it had
    // cached.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    // Finishes pending drawing, so that the memory read next is up to date.
    cairo_surface_flush(surface);
    // The stride is in bytes, and dividing by 4 gives pixels. x and y are device pixels, whatever
    // scale the surface has.
    int stride = cairo_image_surface_get_stride(surface) / 4;
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface))[y * stride + x];
}

// The box around every pixel that differs from `background`.
Rect Inked(cairo_surface_t* surface, std::uint32_t background) {
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    // Starts with the edges inside out, so the first differing pixel sets all four. If none
    // differs, right stays -1 and the result is an empty rectangle.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (PixelAt(surface, x, y) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

TEST(PngImages, MissingEmptyAndBrokenResourcesGiveNoImage) {
    EXPECT_EQ(LoadPngImage(99999), nullptr);
    EXPECT_EQ(LoadPngImage(273), nullptr);  // the icon is not a PNG resource
    EXPECT_EQ(DecodePng({}), nullptr);
    // A correct PNG signature with no valid chunk after it, so the decoder fails after it has
    // recognised the format.
    const std::uint8_t notPng[] = "\x89PNG\r\n\x1a\n but nothing of a picture follows";
    EXPECT_EQ(DecodePng(notPng), nullptr);
}

TEST(PngImages, APictureWithoutAlphaComesOpaqueInItsColours) {
    CairoSurface rgb(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
    CairoContext cr(cairo_create(rgb.get()));
    cairo_set_source_rgb(cr.get(), 0, 1, 0);
    cairo_paint(cr.get());
    // One red pixel in the last column of the last row shows swapped colour channels or misplaced
    // rows.
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_rectangle(cr.get(), 2, 1, 1, 1);
    cairo_fill(cr.get());
    std::vector<std::uint8_t> png;
    // Cairo hands over the file piece by piece, so each piece is appended. The vector travels
    // through the void pointer, as a lambda that captures could not be passed as a C callback.
    cairo_surface_write_to_png_stream(
        rgb.get(),
        [](void* out, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(out);
            bytes->insert(bytes->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    // Byte 25 is the colour type: 8 bytes of signature, 8 of chunk header, 4 each for width and
    // height and 1 for the bit depth come before it. 2 stands for RGB without alpha.
    ASSERT_EQ(png[25], 2) << "the fixture is an RGB picture without alpha";

    CairoSurface decoded = DecodePng(png);
    // Wipes the encoded bytes, so a decoded surface that still read from them would show wrong
    // pixels below.
    png.assign(png.size(), 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(decoded.get()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(PixelAt(decoded.get(), 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(decoded.get(), 2, 1), 0xFFFF0000u);
    CairoContext onDecoded(cairo_create(decoded.get()));
    // Clearing sets alpha to 0 too, which only a surface with an alpha channel can hold.
    cairo_set_operator(onDecoded.get(), CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(onDecoded.get(), 0, 0, 1, 1);
    cairo_fill(onDecoded.get());
    EXPECT_EQ(PixelAt(decoded.get(), 0, 0), 0u) << "the picture is ours to draw on";
    EXPECT_EQ(PixelAt(decoded.get(), 1, 0), 0xFF00FF00u);
}

TEST(PngImages, ABitmapResourceHoldsOnlyItsLastLoad) {
    CGdiPlusBitmapResource bitmap;
    EXPECT_EQ(bitmap.Bitmap(), nullptr);
    ASSERT_TRUE(bitmap.LoadFromResource(304));
    EXPECT_EQ(cairo_image_surface_get_width(bitmap.Bitmap()), 256);
    // A failed load also drops the picture loaded before it.
    EXPECT_FALSE(bitmap.LoadFromResource(99999));
    EXPECT_EQ(bitmap.Bitmap(), nullptr);
}

TEST(MemDC, CopiesItsRectangleOnceAndTouchesNothingElse) {
    CairoSurface target = Canvas(40, 30, 0xFF0000FF);
    CairoContext cr(cairo_create(target.get()));
    {
        // The copy to the target happens when dc is destroyed, so the block's end decides when the
        // pixels arrive.
        CMyMemDC dc(cr.get(), {10, 5, 20, 10});
        // Drawn in the target's coordinates, larger than the rectangle.
        cairo_set_source_rgb(dc, 1, 0, 0);
        cairo_rectangle(dc, 0, 0, 40, 30);
        cairo_fill(dc);
        EXPECT_EQ(PixelAt(target.get(), 15, 8), 0xFF0000FFu) << "nothing reaches the target before the copy";
    }
    EXPECT_EQ(Inked(target.get(), 0xFF0000FF), (Rect{10, 5, 20, 10}));
    EXPECT_EQ(PixelAt(target.get(), 10, 5), 0xFFFF0000u);
    // The last pixel inside: 10 + 20 - 1 = 29 and 5 + 10 - 1 = 14.
    EXPECT_EQ(PixelAt(target.get(), 29, 14), 0xFFFF0000u);
}

TEST(MemDC, DrawsAtTheTargetsDensity) {
    // A window of scale 2: 40 x 30 logical pixels of 80 x 60 device pixels.
    CairoSurface target = Canvas(80, 60, 0xFF0000FF);
    cairo_surface_set_device_scale(target.get(), 2, 2);
    CairoContext cr(cairo_create(target.get()));
    {
        CMyMemDC dc(cr.get(), {10, 5, 20, 10});
        // Fills the buffer with the target's own blue, so only the red square counts as ink.
        cairo_set_source_rgb(dc, 0, 0, 1);
        cairo_paint(dc);
        // Half a logical pixel: one device pixel.
        cairo_set_source_rgb(dc, 1, 0, 0);
        // At scale 2 this is the device pixel at 20,10. A buffer of one pixel per logical unit
        // would blend the square and spread it over several pixels.
        cairo_rectangle(dc, 10, 5, 0.5, 0.5);
        cairo_fill(dc);
    }
    EXPECT_EQ(Inked(target.get(), 0xFF0000FF), (Rect{20, 10, 1, 1}));
}

TEST(SkinImages, GiveTheDrawingForTheScaleTheyPaintAt) {
    SkinImage image(304);
    cairo_surface_t* ordinary = image.At(1);
    cairo_surface_t* dense = image.At(2);
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(ordinary), 256);
    EXPECT_EQ(cairo_image_surface_get_width(dense), 512);
    EXPECT_EQ(image.At(1), ordinary) << "decoded once";
    // Scale 3 gets the 512 pixel drawing as well.
    EXPECT_EQ(image.At(3), dense);

    CairoSurface window(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 224));
    cairo_surface_set_device_scale(window.get(), 2, 2);
    CairoContext cr(cairo_create(window.get()));
    // The scale is taken from the surface behind the context, here 2.
    EXPECT_EQ(image.For(cr.get()), dense);
    EXPECT_EQ(SkinImage(99999).At(2), nullptr);
}

TEST(MemDC, AnAllZeroRectangleCoversTheTargetsClip) {
    CairoSurface target = Canvas(40, 30, 0xFF000000);
    CairoContext cr(cairo_create(target.get()));
    cairo_rectangle(cr.get(), 4, 6, 8, 9);
    cairo_clip(cr.get());
    {
        CMyMemDC dc(cr.get(), {});
        EXPECT_EQ(dc.GetRect(), (Rect{4, 6, 8, 9}));
        cairo_set_source_rgb(dc, 1, 1, 1);
        cairo_paint(dc);
    }
    EXPECT_EQ(Inked(target.get(), 0xFF000000), (Rect{4, 6, 8, 9}));
}

struct TextCase {
    const char* name;
    const char* text;
    int pixels;
    FontStyle style;
    TextBox box;
    // Whether DrawTextInBox should report that the text did not fit.
    bool cut;
};

const TextCase kTexts[] = {
    {"DefaultCaption", "温馨提示", 13, FontStyle::Bold, message_box::kCaptionBox, false},
    {"CaptionTooLong", "关闭提示关闭提示关闭提示关闭提示关闭提示", 13, FontStyle::Bold,
     message_box::kCaptionBox, true},
    {"LatinCaptionTooLong", "Configuration of the settings", 13, FontStyle::Bold, message_box::kCaptionBox,
     true},
    {"ExitQuestion", "是否退出《砚屿》微端？", 11, FontStyle::Regular, message_box::kTextBox, false},
    {"ServerQuestion", "是否退出当前区服，重新选择新区服？", 11, FontStyle::Regular, message_box::kTextBox,
     false},
    {"TextOfManyLines",
     "是否退出当前区服，重新选择新区服？是否退出当前区服，重新选择新区服？是否退出当前区服，重新选择新区服？"
     "是否退出当前区服，重新选择新区服？",
     11, FontStyle::Regular, message_box::kTextBox, true},
};

class TextInBox : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextInBox, StaysInsideItsRectangleCentredAndCutWhereNeeded) {
    const TextCase& c = GetParam();
    CairoSurface canvas = Canvas(256, 112, 0xFF000000);
    CairoContext cr(cairo_create(canvas.get()));
    FontDescription font = MakeTextFont(c.pixels, c.style);
    bool cut = DrawTextInBox(cr.get(), c.text, font.get(), c.box, 0xFFFFFFFF);
    EXPECT_EQ(cut, c.cut);

    Rect inked = Inked(canvas.get(), 0xFF000000);
    // Stops here if nothing was drawn, since an empty rectangle says nothing about where text
    // would go.
    ASSERT_FALSE(inked.IsEmpty());
    Rect box{static_cast<int>(c.box.x), static_cast<int>(c.box.y), static_cast<int>(c.box.width),
             static_cast<int>(c.box.height)};
    EXPECT_GE(inked.x, box.x);
    EXPECT_GE(inked.y, box.y);
    EXPECT_LE(inked.Right(), box.Right());
    EXPECT_LE(inked.Bottom(), box.Bottom());
    // Centred: the ink leaves about as much room on the left as on the right.
    EXPECT_NEAR(inked.x - box.x, box.Right() - inked.Right(), 3);
    // The text starts at the top of its rectangle.
    EXPECT_LE(inked.y - box.y, c.pixels / 2 + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextInBox, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFont, ChineseTextFindsAFontForEveryCharacter) {
    // Only provides a context for the layout; nothing is drawn on it.
    CairoSurface canvas = Canvas(8, 8, 0);
    CairoContext cr(cairo_create(canvas.get()));
    GObjectHolder<PangoLayout> layout(pango_cairo_create_layout(cr.get()));
    FontDescription font = MakeTextFont(11, FontStyle::Regular);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), "您是否确认卸载《砚屿》？温馨提示", -1);
    // Counts the characters for which no font has a glyph.
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);
}

// The face Pango picks for the first character of `text` in `font`.
std::string FaceOfFirstRun(const PangoFontDescription* font, const char* text) {
    CairoSurface canvas = Canvas(8, 8, 0);
    CairoContext cr(cairo_create(canvas.get()));
    GObjectHolder<PangoLayout> layout(pango_cairo_create_layout(cr.get()));
    pango_layout_set_font_description(layout.get(), font);
    pango_layout_set_text(layout.get(), text, -1);
    // The line belongs to the layout and is not freed here.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
    // Empty text has a line without runs.
    if (line == nullptr || line->runs == nullptr) return {};
    auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    PangoFontDescription* face = pango_font_describe(run->item->analysis.font);
    // The name belongs to the description, so it is copied before that is freed.
    std::string family = pango_font_description_get_family(face);
    pango_font_description_free(face);
    return family;
}

TEST(TextFont, LatinTextIsSetInArialOrItsMetricTwin) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        FontDescription font = MakeTextFont(12, style);
        std::string face = FaceOfFirstRun(font.get(), "Configuration");
        // Either family will do, depending on which one the system has.
        EXPECT_TRUE(face == "Liberation Sans" || face == "Arial") << face;
    }
}

}  // namespace
