/*
 * Paints the application icon back to front on a 256-unit canvas scaled to the wanted size: tile,
 * moon, two ridges, water with its reflection, then the seal over them.
 */
#include <cmath>

#include "Brush.h"
#include "Skins.h"

using namespace palette;

void PaintAppIcon(cairo_t* cr, int size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    // A jade tile with a gold rim; on it the moon, the island and its reflection.
    PaintIconTile(cr, Hex(0x2f7d66), Hex(0x0e2420));
    cairo_arc(cr, 168, 86, 30, 0, 2 * M_PI);
    SetVerticalGradient(cr, 56, 116, Hex(0xf6ebc4), Hex(0xd9bf7d));
    cairo_fill(cr);
    MountainPath(cr, 10, 250, 170, 80, 250, 4);
    SetVerticalGradient(cr, 80, 180, Hex(0x123029), Hex(0x081412));
    cairo_fill(cr);
    MountainPath(cr, 60, 250, 178, 44, 250, 9);
    SetColour(cr, Hex(0x050d0c));
    cairo_fill(cr);
    SetColour(cr, Hex(0x071110));
    // The water starts at y 184 and hides the feet of both ridges, which reach down to 250.
    cairo_rectangle(cr, 0, 184, 256, 72);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        // Each streak is shorter and fainter than the one above: half-widths 28, 22, 16, 10 and
        // alphas 0.8 down to 0.35.
        double half = 28 - i * 6;
        SetColour(cr, WithAlpha(kGoldPale, 0.8 - i * 0.15));
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, 168 - half, 198 + i * 12);
        cairo_line_to(cr, 168 + half, 198 + i * 12);
        cairo_stroke(cr);
    }
    // Ends the clip PaintIconTile left; the scale was set before its save and stays.
    cairo_restore(cr);

    // The seal with the game's first character.
    RoundedRect(cr, 34, 40, 64, 64, 8);
    SetColour(cr, kCinnabar);
    cairo_fill_preserve(cr);
    SetColour(cr, kGoldPale);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    DrawCentredText(cr, "砚", kBrushFont, 50, false, kCream, 66, 72);
}
