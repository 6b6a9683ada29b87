#include "frame/CaptionStrip.h"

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

}  // namespace

bool CaptionStrip::Load() {
    m_left = LoadPngImage(kCaptionLeftImage);
    m_fill = LoadPngImage(kCaptionFillImage);
    m_right = LoadPngImage(kCaptionRightImage);
    return IsLoaded();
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
