/*
 * Draws the button images with cairo: window buttons, tool pills, round lacquered discs, dialog
 * buttons and a small cross. Each painter works in the fixed coordinates of its own image; only
 * the tool pill takes a width. Painters that are given a Face ask Sink how far to lower their
 * content, so a pressed button drops by one unit. Source colour, line width and current path live
 * in the context and carry over between calls, so the order of the cairo calls matters.
 */
#include <cmath>

#include "Brush.h"
#include "Skins.h"

using namespace palette;

namespace {

// How far a pressed face's content sinks.
double Sink(Face face) {
    return face == Face::Pressed ? 1 : 0;
}

// Strokes in whatever source colour is current, which PaintWindowButton sets just before the call.
// The cases only build a path around (cx, cy); each move_to opens a new subpath, so the single
// stroke at the end draws separate lines without joining them.
void StrokeGlyph(cairo_t* cr, WindowGlyph glyph, double cx, double cy) {
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (glyph) {
        case WindowGlyph::Close:
            cairo_move_to(cr, cx - 4.5, cy - 4.5);
            cairo_line_to(cr, cx + 4.5, cy + 4.5);
            cairo_move_to(cr, cx + 4.5, cy - 4.5);
            cairo_line_to(cr, cx - 4.5, cy + 4.5);
            break;
        case WindowGlyph::Maximise:
            cairo_rectangle(cr, cx - 4.75, cy - 4.75, 9.5, 9.5);
            cairo_move_to(cr, cx - 4.75, cy - 3);
            cairo_line_to(cr, cx + 4.75, cy - 3);
            break;
        case WindowGlyph::Restore:
            cairo_rectangle(cr, cx - 4.75, cy - 1.75, 7, 7);
            // The window behind starts on the top edge of the front square and ends on its right
            // edge, at cx + 2.25, so only the part not covered by the front one is drawn.
            cairo_move_to(cr, cx - 2.25, cy - 1.75);
            cairo_line_to(cr, cx - 2.25, cy - 4.75);
            cairo_line_to(cr, cx + 4.75, cy - 4.75);
            cairo_line_to(cr, cx + 4.75, cy + 2.25);
            cairo_line_to(cr, cx + 2.25, cy + 2.25);
            break;
        case WindowGlyph::Minimise:
            cairo_move_to(cr, cx - 5, cy + 3.5);
            cairo_line_to(cr, cx + 5, cy + 3.5);
            break;
    }
    cairo_stroke(cr);
}

void PaintToolIcon(cairo_t* cr, ToolIcon icon, double x, double cy, Rgba colour) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The icon is laid out in a box of 11 by 11 units, with x at its left edge but cy at its
    // middle. PaintToolButton reserves the same 11 units when it centres the content.
    double l = x;
    double r = x + 11;
    double t = cy - 5.5;
    double b = cy + 5.5;
    switch (icon) {
        case ToolIcon::FullScreen:
            // Four corners pushing outwards.
            for (int i = 0; i < 4; ++i) {
                // An odd i means right, and 2 or above means bottom. For i = 3 the line runs from
                // (r - 4, b) through the corner (r, b) to (r, b - 4).
                double px = i % 2 == 0 ? l : r;
                double py = i < 2 ? t : b;
                double dx = i % 2 == 0 ? 4 : -4;
                double dy = i < 2 ? 4 : -4;
                cairo_move_to(cr, px + dx, py);
                cairo_line_to(cr, px, py);
                cairo_line_to(cr, px, py + dy);
            }
            cairo_stroke(cr);
            break;
        case ToolIcon::BossKey:
            // A closed eye: the game hidden at a glance.
            cairo_move_to(cr, l, cy - 1);
            cairo_curve_to(cr, l + 3, cy + 3.5, r - 3, cy + 3.5, r, cy - 1);
            cairo_stroke(cr);
            for (int i = 0; i < 3; ++i) {
                double lx = l + 2.5 + i * 3;
                cairo_move_to(cr, lx, cy + 2);
                cairo_line_to(cr, lx - 0.6 + i * 0.6, cy + 4.5);
            }
            cairo_stroke(cr);
            break;
        case ToolIcon::ClearCache:
            // A broom.
            cairo_move_to(cr, r - 1, t);
            cairo_line_to(cr, l + 4.5, cy + 0.5);
            cairo_stroke(cr);
            cairo_move_to(cr, l + 2.5, cy - 1.5);
            cairo_line_to(cr, l + 7, cy + 2.5);
            cairo_line_to(cr, l + 3.5, b);
            cairo_line_to(cr, l, b - 1.5);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case ToolIcon::Refresh:
            // A circling arrow.
            cairo_arc(cr, x + 5.5, cy, 4.8, -M_PI * 0.35, M_PI * 1.45);
            cairo_stroke(cr);
            cairo_move_to(cr, x + 5.5 + 4.8 * std::cos(-M_PI * 0.35) + 2.6, cy - 4.9);
            cairo_line_to(cr, x + 5.5 + 4.8 * std::cos(-M_PI * 0.35) - 0.4, cy - 1.2);
            cairo_line_to(cr, x + 5.5 + 4.8 * std::cos(-M_PI * 0.35) - 2.6, cy - 5.4);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case ToolIcon::SwitchServer:
            // Two arrows passing each other.
            cairo_move_to(cr, l, cy - 2.5);
            cairo_line_to(cr, r - 1, cy - 2.5);
            cairo_move_to(cr, r - 4, cy - 5.5);
            cairo_line_to(cr, r - 1, cy - 2.5);
            cairo_move_to(cr, r, cy + 2.5);
            cairo_line_to(cr, l + 1, cy + 2.5);
            cairo_move_to(cr, l + 4, cy + 5.5);
            cairo_line_to(cr, l + 1, cy + 2.5);
            cairo_stroke(cr);
            break;
    }
}

// A round button face: a lacquered disc in `base` with a gold rim.
void PaintDisc(cairo_t* cr, double cx, double cy, double radius, Rgba base, Face face) {
    double sink = Sink(face);
    // Everything below moves with cy except the shadow, which subtracts sink again and stays in
    // place, so the pressed disc settles onto it. For the minimise button the shadow reaches down
    // to 13.5 + 1.2 + 12.8 = 27.5, inside an image 28 high.
    cy += sink;
    // Soft shadow.
    cairo_arc(cr, cx, cy + 1.2 - sink, radius + 0.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0x000000, face == Face::Pressed ? 0.15 : 0.35));
    cairo_fill(cr);

    Rgba top = face == Face::Hover     ? Mix(base, kCream, 0.28)
               : face == Face::Pressed ? Mix(base, kInkDeep, 0.3)
                                       : Mix(base, kCream, 0.1);
    Rgba bottom = face == Face::Pressed ? Mix(base, kInkDeep, 0.55) : Mix(base, kInkDeep, 0.35);
    cairo_pattern_t* fill =
        cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.45, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(fill, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(fill, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, face == Face::Hover ? kGoldPale : WithAlpha(kGold, 0.85));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Glaze highlight.
    cairo_save(cr);
    // The clip keeps the glaze 2 units inside the edge, clear of the rim. The next circle's centre
    // lies as far above cy as its radius is long, so the highlight ends exactly at the disc's
    // middle. The restore lifts the clip again.
    cairo_arc(cr, cx, cy, radius - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_arc(cr, cx, cy - radius * 0.95, radius * 0.95, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(kCream, face == Face::Pressed ? 0.05 : 0.13));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void PaintWindowButton(cairo_t* cr, WindowGlyph glyph, Face face) {
    double sink = Sink(face);
    bool danger = glyph == WindowGlyph::Close;
    if (face != Face::Normal) {
        Rgba fill = danger ? (face == Face::Hover ? kCinnabarLight : kCinnabar)
                           : (face == Face::Hover ? kJade : kJadeDeep);
        // Pressing lowers the top edge and shortens the plate by the same unit, so the bottom
        // stays at 24.5. Half coordinates let the border, 1 wide, cover whole pixels at single
        // scale.
        RoundedRect(cr, 1.5, 1.5 + sink, 25, 23 - sink, 4);
        SetVerticalGradient(cr, 1, 25, Mix(fill, kCream, face == Face::Hover ? 0.12 : 0),
                            Mix(fill, kInkDeep, 0.25));
        cairo_fill_preserve(cr);
        SetColour(cr, WithAlpha(face == Face::Hover ? kGoldPale : kGold, 0.75));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    Rgba ink = face == Face::Normal ? WithAlpha(kCream, 0.82) : Hex(0xffffff);
    SetColour(cr, ink);
    StrokeGlyph(cr, glyph, 14, 13 + sink);
}

void PaintToolButton(cairo_t* cr, int width, ToolIcon icon, const char* label, const char* hotkey,
                     Face face) {
    double sink = Sink(face);
    // A margin on both sides: the frame places some of these buttons edge to edge.
    RoundedRect(cr, 3.5, 1.5 + sink, width - 7, 21 - sink, 10.5 - sink / 2);
    // Each case fills the pill, keeps its path and leaves the edge colour as the source, so the
    // one stroke after the switch can draw the border for all three faces.
    switch (face) {
        case Face::Normal:
            SetColour(cr, WithAlpha(kInkDeep, 0.35));
            cairo_fill_preserve(cr);
            SetColour(cr, WithAlpha(kJadeLight, 0.55));
            break;
        case Face::Hover:
            SetVerticalGradient(cr, 1, 23, Mix(kJade, kCream, 0.15), kJadeDeep);
            cairo_fill_preserve(cr);
            SetColour(cr, kGoldPale);
            break;
        case Face::Pressed:
            SetVerticalGradient(cr, 1, 23, Mix(kJadeDeep, kInkDeep, 0.4), kJadeDeep);
            cairo_fill_preserve(cr);
            SetColour(cr, kGold);
            break;
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    Rgba ink = face == Face::Normal ? kCream : Hex(0xffffff);
    Rgba hint = face == Face::Normal ? WithAlpha(kGold, 0.9) : kGoldPale;
    double labelWidth = TextWidth(label, kBrushFont, 14, false);
    double hotkeyWidth = hotkey != nullptr ? TextWidth(hotkey, kPlainFont, 9, true) + 4 : 0;
    double content = 11 + 5 + labelWidth + hotkeyWidth;
    // With a width of 85, a label 28 wide and a hotkey 16 wide plus its gap of 4, content is 64
    // and x is 10.5 rounded to 11. Nothing limits x, so the width must be chosen to hold the text.
    double x = std::round((width - content) / 2);
    double cy = 12 + sink;
    PaintToolIcon(cr, icon, x, cy, face == Face::Normal ? kJadePale : Hex(0xffffff));
    DrawCentredText(cr, label, kBrushFont, 14, false, ink, x + 16 + labelWidth / 2, cy);
    // The text is placed by its middle, so the gap comes off hotkeyWidth before halving: in the
    // same example 11 + 16 + 28 + 4 + 8 = 67.
    if (hotkey != nullptr)
        DrawCentredText(cr, hotkey, kPlainFont, 9, true, hint,
                        x + 16 + labelWidth + 4 + (hotkeyWidth - 4) / 2, cy + 1);
}

void PaintRoundMinimise(cairo_t* cr, Face face) {
    PaintDisc(cr, 15, 13.5, 12, kJade, face);
    // PaintDisc lowers only its own copy of cy, so the bar must be lowered here by the same
    // amount, or it would stay behind when the button is pressed.
    double sink = Sink(face);
    RoundedRect(cr, 9, 12.5 + sink, 12, 2.6, 1.3);
    SetColour(cr, face == Face::Normal ? kCream : Hex(0xffffff));
    cairo_fill(cr);
}

void PaintRoundClose(cairo_t* cr, Face face) {
    PaintDisc(cr, 19.5, 18.5, 16, kCinnabar, face);
    double sink = Sink(face);
    SetColour(cr, face == Face::Normal ? kCream : Hex(0xffffff));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 13.5, 12.5 + sink);
    cairo_line_to(cr, 25.5, 24.5 + sink);
    cairo_move_to(cr, 25.5, 12.5 + sink);
    cairo_line_to(cr, 13.5, 24.5 + sink);
    cairo_stroke(cr);
}

void PaintDialogButton(cairo_t* cr, const char* label, bool primary, bool lit) {
    Rgba base = primary ? kJade : kInkLight;
    RoundedRect(cr, 0.5, 0.5, 73, 25, 5);
    SetVerticalGradient(cr, 0, 26, Mix(base, kCream, lit ? 0.25 : 0.08),
                        Mix(base, kInkDeep, lit ? 0.2 : 0.4));
    cairo_fill_preserve(cr);
    SetColour(cr, primary ? (lit ? kGoldPale : kGold) : WithAlpha(kJadeLight, lit ? 0.95 : 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // An inner line that catches the light along the top.
    cairo_move_to(cr, 5, 1.5);
    cairo_line_to(cr, 69, 1.5);
    SetColour(cr, WithAlpha(kCream, lit ? 0.35 : 0.18));
    cairo_stroke(cr);
    DrawCentredText(cr, label, kBrushFont, 16, false, lit ? Hex(0xffffff) : kCream, 37, 13);
}

void PaintSmallClose(cairo_t* cr) {
    SetColour(cr, kCream);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 1.5, 1);
    cairo_line_to(cr, 8.5, 8);
    cairo_move_to(cr, 8.5, 1);
    cairo_line_to(cr, 1.5, 8);
    cairo_stroke(cr);
}
