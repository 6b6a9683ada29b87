#pragma once

#include <cairo.h>

#include <string>

#include "platform/core/Geometry.h"

// The version text of the login shell: "arial" 10 pixels in 0xFFCBAE5B, from the left of
// a 200 x 31 box at (width - 60, height - 33) of a window of `size`, cut with an ellipsis
// where it does not fit.
Rect VersionTextBox(Size size);
void DrawVersionText(cairo_t* cr, const std::string& text, Size size);
