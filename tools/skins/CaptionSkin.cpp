#include <cmath>

#include "Brush.h"
#include "Skins.h"

using namespace palette;

namespace {

constexpr double kHeight = 30;

// The band that the three caption pieces share, so that they join without a seam.
void PaintBand(cairo_t* cr, double width) {
    SetVerticalGradient(cr, 0, kHeight, Hex(0x243632), Hex(0x101918));
    cairo_rectangle(cr, 0, 0, width, kHeight);
    cairo_fill(cr);
    // A sheen along the top and a gold thread with a dark edge along the bottom.
    SetColour(cr, WithAlpha(kJadePale, 0.10));
    cairo_rectangle(cr, 0, 0, width, 1);
    cairo_fill(cr);
    SetColour(cr, WithAlpha(kGold, 0.55));
    cairo_rectangle(cr, 0, kHeight - 2, width, 1);
    cairo_fill(cr);
    SetColour(cr, Hex(0x070b0a));
    cairo_rectangle(cr, 0, kHeight - 1, width, 1);
    cairo_fill(cr);
}

}  // namespace

void PaintCaptionLeft(cairo_t* cr) {
    PaintBand(cr, 203);

    // Distant ridges behind the title, faint, fading out before the piece ends.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 203, kHeight - 2);
    cairo_clip(cr);
    cairo_push_group(cr);
    SetColour(cr, WithAlpha(kJade, 0.22));
    MountainPath(cr, 60, 230, 30, 14, kHeight, 3);
    cairo_fill(cr);
    SetColour(cr, WithAlpha(kJadeDeep, 0.35));
    MountainPath(cr, 90, 230, 32, 9, kHeight, 8);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(140, 0, 200, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);

    // The seal: a cinnabar square with the first character of the title.
    PaintSealSquare(cr, 7.5, 4.5, 20, 3, 0.7);
    DrawCentredText(cr, "砚", kBrushFont, 15, false, kCream, 17.5, 14.5);

    double titleWidth = DrawCentredText(cr, "砚屿", kBrushFont, 20, false, kGoldPale, 55, 14.5);
    double x = 55 + titleWidth / 2 + 8;
    SetColour(cr, WithAlpha(kGold, 0.6));
    cairo_arc(cr, x, 14.5, 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    double subtitleWidth = TextWidth("青梧网", kBrushFont, 13, false);
    DrawCentredText(cr, "青梧网", kBrushFont, 13, false, WithAlpha(kJadePale, 0.85),
                    x + 8 + subtitleWidth / 2, 15);
}

void PaintCaptionFill(cairo_t* cr) {
    PaintBand(cr, 1);
}

void PaintCaptionRight(cairo_t* cr) {
    PaintBand(cr, 92);
    // A short gold rule where the window buttons begin.
    SetColour(cr, WithAlpha(kGold, 0.35));
    cairo_rectangle(cr, 3, 8, 1, 12);
    cairo_fill(cr);
}
