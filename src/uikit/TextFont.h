#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Holders.h"

enum class FontStyle { Regular, Bold };

// The client's text font: the family "arial", which is Liberation Sans where Arial itself
// is not installed, with the generic sans-serif family behind it (fontconfig supplies a
// CJK font for Chinese characters), `pixels` high in device pixels.
FontDescription MakeTextFont(int pixels, FontStyle style);

// A layout rectangle and how text sits in it: centred, starting at the top, wrapped at word
// boundaries (inside a word where a word is wider than the rectangle), and cut with an
// ellipsis at the last line that fits whole.
struct TextBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Draws `text` (UTF-8) in `box` with colour `argb`; true when it had to be cut.
bool DrawTextInBox(cairo_t* cr, const std::string& text, const PangoFontDescription* font, const TextBox& box,
                   std::uint32_t argb);
