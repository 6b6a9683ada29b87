/*
 * Drawing helpers on cairo and Pango that the icon painters build upon. Most set the context's
 * source or path and leave it changed, so callers set their own colour afterwards. Text goes
 * through one layout builder, which keeps measuring and drawing in agreement.
 */
#include "Brush.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace {

// The caller owns the layout and must unref it. `family` may be a comma-separated list, tried in
// order.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const char* family, double pixels, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    // An absolute size is not affected by the screen's DPI; Pango counts in 1/1024, so 50 pixels
    // become 51200.
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

Rgba WithAlpha(Rgba colour, double alpha) {
    colour.a = alpha;
    return colour;
}

// Blends all four channels, alpha too: t = 0 gives a, t = 1 gives b. t is not clamped.
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SetColour(cairo_t* cr, Rgba colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Half the shorter side at most, or the corner arcs would overlap: a 10 by 4 box with radius 8
    // gets 2.
    double r = std::min(radius, std::min(w, h) / 2);
    // Without it cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the pattern.
    cairo_pattern_destroy(gradient);
}

double DrawCentredText(cairo_t* cr, const std::string& text, const char* family, double pixels, bool bold,
                       Rgba colour, double cx, double cy) {
    PangoLayout* layout = MakeLayout(cr, text, family, pixels, bold);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    SetColour(cr, colour);
    // Takes off the ink's own offset as well as half its width: cx 66, ink.x 2 and width 11 give
    // 58.5, rounded to 59.
    cairo_move_to(cr, std::round(cx - ink.x - ink.width / 2.0), std::round(cy - ink.y - ink.height / 2.0));
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return ink.width;
}

double TextWidth(const std::string& text, const char* family, double pixels, bool bold) {
    // Nothing is drawn; the one-pixel surface is there because a layout needs a context.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    PangoLayout* layout = MakeLayout(cr, text, family, pixels, bold);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return ink.width;
}

// Samples a ridge made of slow sines, three peaks and a fine ripple, and closes it along the
// floor. The same seed gives the same shape. x1 must be greater than x0, as the position is
// divided by their difference.
void MountainPath(cairo_t* cr, double x0, double x1, double base, double height, double floor,
                  unsigned seed) {
    // A few rounded peaks over a gentle swell: the shape of a brush-drawn ridge.
    double phase = seed * 1.7;
    auto ridge = [&](double x) {
        double t = (x - x0) / (x1 - x0);
        double swell = 0.35 * std::sin(t * M_PI * 1.3 + phase) + 0.2 * std::sin(t * M_PI * 3.1 + phase * 2.3);
        double peaks = 0;
        for (unsigned i = 0; i < 3; ++i) {
            double centre = std::fmod(0.17 + 0.31 * i + 0.13 * std::sin(phase + i * 2.1), 1.0);
            // The widths are 0.06, 0.11 and 0.16 in an order set by the seed: seed 4 gives 0.11,
            // 0.16, 0.06, and the heights below 0.8, 1.0, 0.6.
            double width = 0.06 + 0.05 * ((seed + i) % 3);
            double d = std::abs(t - centre) / width;
            // Pointed tops with long flanks, as a brush leaves them.
            peaks += (0.6 + 0.2 * ((seed * 7 + i) % 3)) * std::exp(-std::pow(d, 0.8) * 1.4);
        }
        double ripple = 0.04 * std::sin(t * 61 + phase) + 0.025 * std::sin(t * 137 + phase * 3);
        // y grows downwards, so subtracting raises the ridge.
        return base - height * (0.3 + swell * 0.5 + peaks + ripple);
    };
    cairo_move_to(cr, x0, floor);
    // Never below the floor: a ridge dipping under it would cut a hole into the shape.
    for (double x = x0; x <= x1; x += 2)
        cairo_line_to(cr, x, std::min(ridge(x), floor));
    // Steps of 2 can stop short of x1: from 0 to 5 the last sample is at 4.
    cairo_line_to(cr, x1, std::min(ridge(x1), floor));
    cairo_line_to(cr, x1, floor);
    cairo_close_path(cr);
}

void PaintIconTile(cairo_t* cr, Rgba top, Rgba bottom) {
    RoundedRect(cr, 12, 12, 232, 232, 46);
    SetVerticalGradient(cr, 12, 244, top, bottom);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    cairo_save(cr);
    // The 6-wide rim is centred on the edge at 12 and reaches in to 15, so the clip starts there,
    // with the radius 3 smaller.
    RoundedRect(cr, 15, 15, 226, 226, 43);
    cairo_clip(cr);
}

void PaintSealSquare(cairo_t* cr, double x, double y, double size, double radius, double rimAlpha) {
    RoundedRect(cr, x, y, size, size, radius);
    SetColour(cr, palette::kCinnabar);
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(palette::kGoldPale, rimAlpha));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void StrokeCornerBrackets(cairo_t* cr, double left, double top, double right, double bottom, double arm) {
    // Corners run top left, top right, bottom left, bottom right; dx and dy point into the box.
    // One path per corner gives the two arms a proper join.
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner % 2 == 0 ? left : right;
        double y = corner < 2 ? top : bottom;
        double dx = corner % 2 == 0 ? 1 : -1;
        double dy = corner < 2 ? 1 : -1;
        cairo_move_to(cr, x, y + dy * arm);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + dx * arm, y);
        cairo_stroke(cr);
    }
}

void PaintRadialGlow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgba colour, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, alpha);
    // The same colour at zero alpha, so the glow fades without shifting towards black.
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, glow);
    // Covers the whole clip, but beyond r1 the last stop is transparent and changes nothing.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}
