#pragma once

#include <cairo.h>

#include <string>

// Colours, shapes and lettering shared by every skin piece.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

constexpr Rgba Hex(unsigned rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba WithAlpha(Rgba colour, double alpha);
Rgba Mix(Rgba a, Rgba b, double t);

// Ink, jade, gold and cinnabar: the island's palette.
namespace palette {
inline constexpr Rgba kInkDeep = Hex(0x0c1413);
inline constexpr Rgba kInk = Hex(0x16211f);
inline constexpr Rgba kInkLight = Hex(0x24332f);
inline constexpr Rgba kJadeDeep = Hex(0x1d5646);
inline constexpr Rgba kJade = Hex(0x2f7d66);
inline constexpr Rgba kJadeLight = Hex(0x5fae93);
inline constexpr Rgba kJadePale = Hex(0xa9dcc7);
inline constexpr Rgba kGold = Hex(0xcbae5b);
inline constexpr Rgba kGoldPale = Hex(0xe8d6a0);
inline constexpr Rgba kCream = Hex(0xf6ecd2);
inline constexpr Rgba kCinnabar = Hex(0xb8322a);
inline constexpr Rgba kCinnabarLight = Hex(0xd9503f);
}  // namespace palette

// Lettering faces: a brush script for labels and titles, and for Latin hints the
// client's own text face, "arial" (Liberation Sans, metric-compatible, where Arial is not
// installed).
inline constexpr char kBrushFont[] = "AR PL UKai CN, WenQuanYi Micro Hei";
inline constexpr char kPlainFont[] = "arial, Liberation Sans";

void SetColour(cairo_t* cr, Rgba colour);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);

// Text whose inked shape is centred on (cx, cy); returns its inked width.
double DrawCentredText(cairo_t* cr, const std::string& text, const char* family, double pixels, bool bold,
                       Rgba colour, double cx, double cy);
// The inked width that DrawCentredText would give.
double TextWidth(const std::string& text, const char* family, double pixels, bool bold);

// A mountain ridge from x0 to x1 around `base` (peaks reach up by about `height`), filled
// down to `floor`; `seed` picks the ridge's shape.
void MountainPath(cairo_t* cr, double x0, double x1, double base, double height, double floor, unsigned seed);

// The icons' tile on a 256-pixel canvas: rounded, a vertical gradient, a gold rim. Leaves
// the inside of the rim as the clip (inside a cairo_save that the caller restores).
void PaintIconTile(cairo_t* cr, Rgba top, Rgba bottom);

// A cinnabar seal: a rounded square with a pale gold rim at (x, y), `size` wide; the
// caller letters it.
void PaintSealSquare(cairo_t* cr, double x, double y, double size, double radius, double rimAlpha);

// Right-angled brackets at the four corners of the box (left, top)-(right, bottom), each
// arm `arm` long, stroked with the current source and line width.
void StrokeCornerBrackets(cairo_t* cr, double left, double top, double right, double bottom, double arm);

// Paints a radial glow of `colour` around (cx, cy): `alpha` at radius r0, gone at r1.
void PaintRadialGlow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgba colour, double alpha);
