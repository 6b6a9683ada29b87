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

Size SizeOf(cairo_surface_t* image) {
    return {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
}

// A colour stop of `pattern` at `offset` with the colour of `image`'s first pixel in `row`.
void AddStop(cairo_pattern_t* pattern, double offset, cairo_surface_t* image, int row) {
    cairo_surface_flush(image);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, cairo_image_surface_get_data(image) + row * cairo_image_surface_get_stride(image),
                sizeof pixel);
    cairo_pattern_add_color_stop_rgb(pattern, offset, ((pixel >> 16) & 0xFF) / 255.0,
                                     ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
}

}  // namespace

bool CaptionStrip::Load() {
    m_left = LoadPngImage(kCaptionLeftImage);
    m_fill = LoadPngImage(kCaptionFillImage);
    m_right = LoadPngImage(kCaptionRightImage);
    return IsLoaded();
}

void CaptionStrip::PaintBelow(cairo_t* cr, Size client) const {
    if (!IsLoaded() || client.height <= kCaptionHeight) return;
    CairoPattern shade(cairo_pattern_create_linear(0, kCaptionHeight, 0, client.height));
    // The strip's own jade: its lightest row at the top, its body lower down.
    AddStop(shade.get(), 0, m_fill.get(), 0);
    AddStop(shade.get(), 1, m_fill.get(), SizeOf(m_fill.get()).height / 3);
    cairo_save(cr);
    cairo_set_source(cr, shade.get());
    cairo_rectangle(cr, 0, kCaptionHeight, client.width, client.height - kCaptionHeight);
    cairo_fill(cr);
    cairo_restore(cr);
}

void CaptionStrip::Paint(cairo_t* cr, int width) const {
    if (!IsLoaded()) return;
    Size left = SizeOf(m_left.get());
    Size fill = SizeOf(m_fill.get());
    Size right = SizeOf(m_right.get());
    CMyMemDC dc(cr, CaptionStripRect(width));
    FillWithTexture(dc, m_left.get(), {0, 0, left.width, left.height});
    FillWithTexture(dc, m_fill.get(), {left.width, 0, width - left.width - right.width, fill.height});
    FillWithTexture(dc, m_right.get(), {width - right.width, 0, right.width, right.height});
}
