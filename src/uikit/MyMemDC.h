#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Holders.h"

// Off-screen drawing over a rectangle of a target: the caller draws on this object with the
// target's own coordinates, and the destructor copies the rectangle to the target in one
// paint, replacing what was there and touching nothing outside it.
class CMyMemDC {
public:
    // An all-zero rectangle stands for the target's clip extents.
    CMyMemDC(cairo_t* target, const Rect& rect);
    CMyMemDC(const CMyMemDC&) = delete;
    CMyMemDC& operator=(const CMyMemDC&) = delete;
    ~CMyMemDC();

    operator cairo_t*() const { return m_cr.get(); }
    const Rect& GetRect() const { return m_rect; }

private:
    cairo_t* m_target;
    Rect m_rect;
    CairoSurface m_surface;
    CairoContext m_cr;
};
