#pragma once

#include <cairo.h>

#include <array>

#include "uikit/GdiPlusBitmap.h"

// One skin picture of a window, as the window's scale wants it: decoded the first time it
// is asked for at a scale, and kept. A window that moves to a screen of another scale gets
// the other drawing on its next paint, without decoding the first one again.
class SkinImage {
public:
    explicit SkinImage(int id) : m_id(id) {}

    int Id() const { return m_id; }
    // The picture for a window of `windowScale`, its device scale set; null when it does
    // not load.
    cairo_surface_t* At(int windowScale);
    // The picture for what `cr` paints on.
    cairo_surface_t* For(cairo_t* cr);

private:
    int m_id;
    // By skin scale, 1 and 2.
    std::array<CGdiPlusBitmapResource, 2> m_bitmaps;
    std::array<bool, 2> m_loaded{};
};
