#pragma once

#include <cairo.h>

#include "platform/DrawingHolders.h"
#include "platform/Geometry.h"

// The caption strip's three images, decoded once: the left piece, the middle column that
// is repeated across, the right piece.
class CaptionStrip {
public:
    // False when one of the images is missing: the strip then paints nothing.
    bool Load();
    bool IsLoaded() const { return m_left && m_fill && m_right; }

    // Paints a strip `width` pixels wide at the top of `cr` in one off-screen pass.
    void Paint(cairo_t* cr, int width) const;
    // Paints the frame's own look below the strip, over the rest of `client`: the strip's
    // jade, darkening downwards. It shows until the game page draws.
    void PaintBelow(cairo_t* cr, Size client) const;

private:
    CairoSurface m_left;
    CairoSurface m_fill;
    CairoSurface m_right;
};
