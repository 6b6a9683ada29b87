/*
 * Paints the caption strip from three images and, below it, a vertical gradient whose two colours
 * are sampled from the strip's fill image. Load has to succeed first: until it sets m_loaded, both
 * painting methods return without drawing. Each paint asks the images anew for surfaces that suit
 * its target.
 */
#include "frame/CaptionStrip.h"

#include <cstdint>
#include <cstring>

#include "frame/CaptionLayout.h"
#include "uikit/MyMemDC.h"
#include "uikit/PngImage.h"

namespace {

// Fills `area` with `image` repeated from the area's top-left corner.
void FillWithTexture(cairo_t* cr, cairo_surface_t* image, const Rect& area) {
    if (area.IsEmpty()) return;
    cairo_save(cr);
    cairo_set_source_surface(cr, image, area.x, area.y);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A colour stop of `pattern` at `offset` with the colour of `image`'s first pixel in `row`.
void AddStop(cairo_pattern_t* pattern, double offset, cairo_surface_t* image, int row) {
    // Cairo may still hold drawing back; the flush brings it into memory before the pixel is read
    // directly.
    cairo_surface_flush(image);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, cairo_image_surface_get_data(image) + row * cairo_image_surface_get_stride(image),
                sizeof pixel);
    // The top byte is ignored: a pixel of 0x00336699 gives red 0.2, green 0.4 and blue 0.6.
    cairo_pattern_add_color_stop_rgb(pattern, offset, ((pixel >> 16) & 0xFF) / 255.0,
                                     ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
}

}  // namespace

CaptionStrip::CaptionStrip()
    : m_left(kCaptionLeftImage), m_fill(kCaptionFillImage), m_right(kCaptionRightImage) {}

bool CaptionStrip::Load() {
    m_loaded = m_left.At(1) != nullptr && m_fill.At(1) != nullptr && m_right.At(1) != nullptr;
    return m_loaded;
}

void CaptionStrip::PaintBelow(cairo_t* cr, Size client) const {
    cairo_surface_t* fill = m_fill.For(cr);
    if (!IsLoaded() || fill == nullptr || client.height <= kCaptionHeight) return;
    CairoPattern shade(cairo_pattern_create_linear(0, kCaptionHeight, 0, client.height));
    // The strip's own jade: its lightest row at the top, its body lower down.
    AddStop(shade.get(), 0, fill, 0);
    // A fill image 30 rows high gives its row 10 here.
    AddStop(shade.get(), 1, fill, cairo_image_surface_get_height(fill) / 3);
    cairo_save(cr);
    cairo_set_source(cr, shade.get());
    cairo_rectangle(cr, 0, kCaptionHeight, client.width, client.height - kCaptionHeight);
    cairo_fill(cr);
    cairo_restore(cr);
}

void CaptionStrip::Paint(cairo_t* cr, int width) const {
    cairo_surface_t* leftImage = m_left.For(cr);
    cairo_surface_t* fillImage = m_fill.For(cr);
    cairo_surface_t* rightImage = m_right.For(cr);
    if (!IsLoaded() || leftImage == nullptr || fillImage == nullptr || rightImage == nullptr) return;
    Size left = ImageSize(leftImage);
    Size fill = ImageSize(fillImage);
    Size right = ImageSize(rightImage);
    CMyMemDC dc(cr, CaptionStripRect(width));
    FillWithTexture(dc, leftImage, {0, 0, left.width, left.height});
    // The middle takes what the end pieces leave: with ends 200 and 100 wide, a width of 1000
    // gives 700 from x 200.
    FillWithTexture(dc, fillImage, {left.width, 0, width - left.width - right.width, fill.height});
    // Painted last, so the right piece covers the left one where a narrow strip makes them
    // overlap.
    FillWithTexture(dc, rightImage, {width - right.width, 0, right.width, right.height});
}
