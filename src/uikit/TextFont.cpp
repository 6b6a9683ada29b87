#include "uikit/TextFont.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "platform/core/Holders.h"

FontDescription MakeTextFont(int pixels, FontStyle style) {
    FontDescription font(pango_font_description_new());
    // Liberation Sans has Arial's metrics, so text fits its boxes as it does with Arial;
    // fontconfig aliases "arial" to it, and naming it keeps that true without the alias.
    pango_font_description_set_family(font.get(), "arial,Liberation Sans,sans-serif");
    pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
    pango_font_description_set_weight(font.get(),
                                      style == FontStyle::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return font;
}

bool DrawTextInBox(cairo_t* cr, const std::string& text, const PangoFontDescription* font, const TextBox& box,
                   std::uint32_t argb) {
    GObjectHolder<PangoLayout> layout(pango_cairo_create_layout(cr));
    pango_layout_set_font_description(layout.get(), font);
    pango_layout_set_width(layout.get(), static_cast<int>(box.width * PANGO_SCALE));
    pango_layout_set_height(layout.get(), static_cast<int>(box.height * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));

    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    // Each line is centred by what it inks: Pango gives an ellipsized line the full width
    // as its logical extent, which its own centring would leave at the left.
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle ink;
        pango_layout_line_get_pixel_extents(line, &ink, nullptr);
        double baseline = static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
        cairo_move_to(cr, std::round(box.x + (box.width - ink.width) / 2 - ink.x),
                      std::round(box.y + baseline));
        pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
    return pango_layout_is_ellipsized(layout.get()) != FALSE;
}
