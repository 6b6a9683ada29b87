#include <cmath>

#include "Brush.h"
#include "Skins.h"

using namespace palette;

void PaintUninstallIcon(cairo_t* cr, int size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    // The application's jade tile, its scene sunk into dusk, under a large cinnabar
    // seal that reads "卸" (remove): the same program, going.
    PaintIconTile(cr, Hex(0x24604f), Hex(0x0b1d1a));
    MountainPath(cr, 10, 250, 196, 56, 250, 4);
    SetColour(cr, Hex(0x081412));
    cairo_fill(cr);
    cairo_restore(cr);

    RoundedRect(cr, 52, 52, 152, 152, 16);
    SetVerticalGradient(cr, 52, 204, kCinnabarLight, kCinnabar);
    cairo_fill_preserve(cr);
    SetColour(cr, kGoldPale);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    DrawCentredText(cr, "卸", kBrushFont, 118, false, kCream, 128, 128);
}
