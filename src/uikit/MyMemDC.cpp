#include "uikit/MyMemDC.h"

#include <cmath>

#include "uikit/PngImage.h"

CMyMemDC::CMyMemDC(cairo_t* target, const Rect& rect) : m_target(target), m_rect(rect) {
    if (m_rect == Rect{}) {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        cairo_clip_extents(target, &x1, &y1, &x2, &y2);
        m_rect = {static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                  static_cast<int>(std::ceil(x2) - std::floor(x1)),
                  static_cast<int>(std::ceil(y2) - std::floor(y1))};
    }
    // At the target's own density: on a window of scale 2 the off-screen pixels are as fine
    // as the window's, or every picture drawn through here would come out blown up.
    const int scale = DeviceScaleOf(target);
    m_surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                               m_rect.width > 0 ? m_rect.width * scale : 0,
                                               m_rect.height > 0 ? m_rect.height * scale : 0));
    cairo_surface_set_device_scale(m_surface.get(), scale, scale);
    m_cr.reset(cairo_create(m_surface.get()));
    cairo_translate(m_cr.get(), -m_rect.x, -m_rect.y);
}

CMyMemDC::~CMyMemDC() {
    if (m_rect.IsEmpty()) return;
    cairo_surface_flush(m_surface.get());
    cairo_save(m_target);
    cairo_rectangle(m_target, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
    cairo_clip(m_target);
    cairo_set_operator(m_target, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(m_target, m_surface.get(), m_rect.x, m_rect.y);
    cairo_paint(m_target);
    cairo_restore(m_target);
}
