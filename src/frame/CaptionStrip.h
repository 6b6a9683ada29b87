#pragma once

#include <cairo.h>

#include "platform/core/Geometry.h"
#include "uikit/SkinImage.h"

// The caption strip's three images, decoded once for each scale they show at: the left
// piece, the middle column that is repeated across, the right piece.
class CaptionStrip {
public:
    CaptionStrip();

    // Decodes the images. False when one of them is missing: the strip then paints nothing.
    // The drawings for a screen of another scale are decoded at the first paint there.
    bool Load();
    bool IsLoaded() const { return m_loaded; }

    // Paints a strip `width` pixels wide at the top of `cr` in one off-screen pass.
    void Paint(cairo_t* cr, int width) const;
    // Paints the frame's own look below the strip, over the rest of `client`: the strip's
    // jade, darkening downwards. It shows until the game page draws.
    void PaintBelow(cairo_t* cr, Size client) const;

private:
    // Decoded as painting asks for them.
    mutable SkinImage m_left;
    mutable SkinImage m_fill;
    mutable SkinImage m_right;
    bool m_loaded = false;
};
