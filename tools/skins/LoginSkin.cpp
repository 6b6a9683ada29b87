#include <cmath>

#include "Brush.h"
#include "Skins.h"

using namespace palette;

namespace {

constexpr double kWidth = 1176;
constexpr double kHeight = 684;

// The scroll that carries everything; the mountains rise above its top edge.
constexpr double kBodyX = 14;
constexpr double kBodyY = 78;
constexpr double kBodyW = kWidth - 28;
constexpr double kBodyH = kHeight - 92;
constexpr double kRadius = 16;

// Where the login page sits (the login form's layout rectangle) and its frame.
constexpr double kPageX = 458;
constexpr double kPageY = 212;
constexpr double kPageW = 620;
constexpr double kPageH = 409;

// The shape of the whole skin: the scroll and the crags above it.
void SkinShape(cairo_t* cr) {
    RoundedRect(cr, kBodyX, kBodyY, kBodyW, kBodyH, kRadius);
    MountainPath(cr, 40, 330, 150, 120, kBodyY + 40, 4);
}

void PaintShadow(cairo_t* cr) {
    // A soft shadow made of widening strokes: the skin's edge fades instead of ending hard.
    for (int i = 10; i >= 1; --i) {
        SkinShape(cr);
        SetColour(cr, Hex(0x000000, 0.035));
        cairo_set_line_width(cr, i * 2.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void PaintSky(cairo_t* cr) {
    SetVerticalGradient(cr, 0, kHeight, Hex(0x1c2d29), Hex(0x0a1110));
    cairo_paint(cr);
    // A jade haze over the island, brightest at the horizon.
    PaintRadialGlow(cr, 250, 420, 20, 420, kJade, 0.45);
}

void PaintMoon(cairo_t* cr) {
    PaintRadialGlow(cr, 360, 160, 30, 120, kGoldPale, 0.35);
    cairo_arc(cr, 360, 160, 40, 0, 2 * M_PI);
    SetVerticalGradient(cr, 120, 200, Hex(0xf3e6bd), Hex(0xd8c083));
    cairo_fill(cr);
}

void PaintMountains(cairo_t* cr) {
    const double water = 520;
    struct Layer {
        double x0, x1, base, height;
        unsigned seed;
        Rgba top, bottom;
    };
    const Layer layers[] = {
        {-60, 640, 330, 70, 2, Hex(0x4d7469, 0.75), Hex(0x2a4740, 0.2)},
        {-80, 560, 370, 130, 4, Hex(0x2f514a, 0.9), Hex(0x1b302c, 0.6)},
        {60, 700, 420, 100, 9, Hex(0x1e3732), Hex(0x142522)},
        {-100, 520, 480, 70, 6, Hex(0x101d1b), Hex(0x0c1614)},
    };
    for (const Layer& layer : layers) {
        MountainPath(cr, layer.x0, layer.x1, layer.base, layer.height, water, layer.seed);
        SetVerticalGradient(cr, layer.base - layer.height * 1.6, water, layer.top, layer.bottom);
        cairo_fill(cr);
        // Mist lying in the valley in front of each range.
        SetVerticalGradient(cr, layer.base - 30, layer.base + 20, Hex(0xd9efe6, 0), Hex(0xd9efe6, 0.06));
        cairo_rectangle(cr, 0, layer.base - 30, 640, 50);
        cairo_fill(cr);
    }
    // The crags that leave the scroll at the top, drawn again in front.
    MountainPath(cr, 40, 330, 150, 120, kBodyY + 60, 4);
    SetVerticalGradient(cr, 0, kBodyY + 60, Hex(0x3b635a), Hex(0x2a4a43, 0));
    cairo_fill(cr);

    // Water: a still sea with gold and jade strokes.
    SetVerticalGradient(cr, water - 40, kHeight, Hex(0x0f1c1a, 0), Hex(0x081010));
    cairo_rectangle(cr, 0, water - 40, 640, kHeight - water + 40);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 18; ++i) {
        double y = water + 10 + i * 8.5;
        double x = 40 + std::fmod(i * 97.0, 300.0);
        double length = 40 + std::fmod(i * 53.0, 120.0);
        SetColour(cr, i % 4 == 0 ? WithAlpha(kGold, 0.35) : WithAlpha(kJadeLight, 0.22));
        cairo_set_line_width(cr, i % 4 == 0 ? 1.4 : 1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + length, y);
        cairo_stroke(cr);
    }
    // The moon's path on the water.
    for (int i = 0; i < 7; ++i) {
        double y = water + 6 + i * 11;
        double half = 26 - i * 2.5;
        SetColour(cr, WithAlpha(kGoldPale, 0.45 - i * 0.05));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 360 - half, y);
        cairo_line_to(cr, 360 + half, y);
        cairo_stroke(cr);
    }
}

void PaintTitle(cairo_t* cr) {
    // The game's name written down the left side, with the portal's seal under it.
    DrawCentredText(cr, "砚", kBrushFont, 104, false, Hex(0x000000, 0.35), 112, 232);
    DrawCentredText(cr, "屿", kBrushFont, 104, false, Hex(0x000000, 0.35), 112, 346);
    DrawCentredText(cr, "砚", kBrushFont, 104, false, kCream, 108, 228);
    DrawCentredText(cr, "屿", kBrushFont, 104, false, kCream, 108, 342);
    PaintSealSquare(cr, 88.5, 410.5, 40, 4, 0.7);
    DrawCentredText(cr, "青", kBrushFont, 17, false, kCream, 108.5, 421);
    DrawCentredText(cr, "梧", kBrushFont, 17, false, kCream, 108.5, 440);
    DrawCentredText(cr, "墨海千帆  一砚成屿", kBrushFont, 19, false, WithAlpha(kGoldPale, 0.85), 300, 612);
}

void PaintLoginPanel(cairo_t* cr) {
    // The right half: a darker lacquer board for the web login.
    const double x = 430;
    const double y = kBodyY + 62;
    const double w = kBodyX + kBodyW - 24 - x;
    const double h = kBodyY + kBodyH - 40 - y;
    RoundedRect(cr, x, y, w, h, 10);
    SetVerticalGradient(cr, y, y + h, Hex(0x17241f, 0.92), Hex(0x0b1312, 0.95));
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(kGold, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Heading, and the rule under it that the minimise and close buttons sit above.
    DrawCentredText(cr, "登录砚屿", kBrushFont, 26, false, kGoldPale, 520, 186);
    DrawCentredText(cr, "青梧网账号", kBrushFont, 15, false, WithAlpha(kJadePale, 0.8), 638, 190);
    cairo_pattern_t* rule = cairo_pattern_create_linear(kPageX - 8, 0, kPageX + kPageW + 8, 0);
    cairo_pattern_add_color_stop_rgba(rule, 0, kGold.r, kGold.g, kGold.b, 0.9);
    cairo_pattern_add_color_stop_rgba(rule, 1, kGold.r, kGold.g, kGold.b, 0.15);
    cairo_set_source(cr, rule);
    cairo_rectangle(cr, kPageX - 8, 204, kPageW + 16, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);

    // The page's own place: a dark inset with jade corner brackets.
    cairo_rectangle(cr, kPageX, kPageY, kPageW, kPageH);
    SetColour(cr, Hex(0x070c0b));
    cairo_fill(cr);
    cairo_rectangle(cr, kPageX - 1.5, kPageY - 1.5, kPageW + 3, kPageH + 3);
    SetColour(cr, WithAlpha(kJadeLight, 0.4));
    cairo_stroke(cr);
    SetColour(cr, kJadeLight);
    cairo_set_line_width(cr, 2);
    StrokeCornerBrackets(cr, kPageX - 5, kPageY - 5, kPageX + kPageW + 5, kPageY + kPageH + 5, 16);
}

void PaintFrame(cairo_t* cr) {
    // Gold edge of the scroll and a jade line inside it.
    RoundedRect(cr, kBodyX + 0.5, kBodyY + 0.5, kBodyW - 1, kBodyH - 1, kRadius);
    SetColour(cr, WithAlpha(kGold, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, kBodyX + 5.5, kBodyY + 5.5, kBodyW - 11, kBodyH - 11, kRadius - 4);
    SetColour(cr, WithAlpha(kJadeLight, 0.3));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Where the version number goes, a quiet label.
    DrawCentredText(cr, "版本", kBrushFont, 11, false, WithAlpha(kGold, 0.7), 1100, 657);
}

}  // namespace

void PaintLoginSkin(cairo_t* cr) {
    PaintShadow(cr);
    cairo_save(cr);
    SkinShape(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    PaintSky(cr);
    PaintMoon(cr);
    PaintMountains(cr);
    PaintTitle(cr);
    PaintLoginPanel(cr);
    cairo_restore(cr);
    PaintFrame(cr);
}
