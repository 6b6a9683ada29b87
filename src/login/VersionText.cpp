/*
 * Lays the text out with Pango in a fixed-size box placed from the window's bottom-right corner,
 * then paints it with Cairo, clipped to that same box.
 */
#include "login/VersionText.h"

#include <pango/pangocairo.h>

#include "platform/core/Holders.h"
#include "uikit/TextFont.h"

namespace {

constexpr std::uint32_t kColour = 0xFFCBAE5B;

}  // namespace

// A 1000 x 600 window gives {940, 567, 200, 31}.
Rect VersionTextBox(Size size) {
    return {size.width - 60, size.height - 33, 200, 31};
}

void DrawVersionText(cairo_t* cr, const std::string& text, Size size) {
    const Rect box = VersionTextBox(size);
    FontDescription font = MakeTextFont(10, FontStyle::Regular);
    GObjectHolder<PangoLayout> layout(pango_cairo_create_layout(cr));
    pango_layout_set_font_description(layout.get(), font.get());
    // Pango takes layout sizes in units of 1/PANGO_SCALE, so the pixel sizes are multiplied up.
    pango_layout_set_width(layout.get(), box.width * PANGO_SCALE);
    pango_layout_set_height(layout.get(), box.height * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    // Cairo wants each channel from 0 to 1: the red byte 0xCB is 203, giving about 0.8.
    cairo_set_source_rgba(cr, ((kColour >> 16) & 0xFF) / 255.0, ((kColour >> 8) & 0xFF) / 255.0,
                          (kColour & 0xFF) / 255.0, (kColour >> 24) / 255.0);
    cairo_move_to(cr, box.x, box.y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}
