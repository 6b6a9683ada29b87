#include <cmath>

#include "Brush.h"
#include "Skins.h"

using namespace palette;

void PaintMessageBoxPanel(cairo_t* cr) {
    const double w = 256;
    const double h = 112;
    // The box is an opaque window: every pixel is painted.
    SetVerticalGradient(cr, 0, h, Hex(0x1b2926), kInkDeep);
    cairo_paint(cr);

    // Far ridges in the lower corners, like a faint watermark on the panel.
    SetColour(cr, WithAlpha(kJade, 0.10));
    MountainPath(cr, -20, 276, 114, 26, h, 5);
    cairo_fill(cr);
    SetColour(cr, WithAlpha(kJade, 0.07));
    MountainPath(cr, -40, 296, 110, 14, h, 11);
    cairo_fill(cr);

    // Caption band with a gold thread under it.
    SetVerticalGradient(cr, 0, 30, Hex(0x2a3f3a), Hex(0x1a2825));
    cairo_rectangle(cr, 0, 0, w, 30);
    cairo_fill(cr);
    cairo_pattern_t* thread = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(thread, 0, kGold.r, kGold.g, kGold.b, 0);
    cairo_pattern_add_color_stop_rgba(thread, 0.5, kGold.r, kGold.g, kGold.b, 0.85);
    cairo_pattern_add_color_stop_rgba(thread, 1, kGold.r, kGold.g, kGold.b, 0);
    cairo_set_source(cr, thread);
    cairo_rectangle(cr, 8, 30, w - 16, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(thread);

    // A small cinnabar seal at the caption's left end.
    PaintSealSquare(cr, 12.5, 9.5, 12, 2, 0.6);
    DrawCentredText(cr, "屿", kBrushFont, 9, false, kCream, 18.5, 15.5);

    // Frame: a dark edge, a gold line and a jade line inside it, with corner knots.
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    SetColour(cr, Hex(0x050807));
    cairo_stroke(cr);
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    SetColour(cr, WithAlpha(kGold, 0.8));
    cairo_stroke(cr);
    cairo_rectangle(cr, 3.5, 3.5, w - 7, h - 7);
    SetColour(cr, WithAlpha(kJadeLight, 0.35));
    cairo_stroke(cr);
    SetColour(cr, kGoldPale);
    StrokeCornerBrackets(cr, 3.5, 3.5, w - 3.5, h - 3.5, 7);
}

void PaintClockFrame(cairo_t* cr, int step) {
    const double c = 11.5;
    // Ring of twelve marks, the one under the hand lit.
    for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6 - M_PI / 2;
        bool lit = i == step * 3;
        SetColour(cr, lit ? kGoldPale : WithAlpha(kJadePale, 0.55));
        cairo_arc(cr, c + 9.3 * std::cos(angle), c + 9.3 * std::sin(angle), lit ? 1.6 : 1.0, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c, 6.2, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(kJade, 0.55));
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(kJadePale, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The hand, a quarter turn further on each frame, and a short fixed hand.
    double angle = step * M_PI / 2 - M_PI / 2;
    SetColour(cr, kCream);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + 7.5 * std::cos(angle), c + 7.5 * std::sin(angle));
    cairo_stroke(cr);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + 3.5, c);
    cairo_stroke(cr);
    SetColour(cr, kGoldPale);
    cairo_arc(cr, c, c, 1.4, 0, 2 * M_PI);
    cairo_fill(cr);
}
