#include "platform/window/ScreenCapture.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/core/Holders.h"

CairoSurface CaptureScreenArea(const Rect& rect) {
    if (gdk_display_get_default() == nullptr || rect.IsEmpty()) return nullptr;
    GdkWindow* root = gdk_get_default_root_window();
    // At the screen's density: on a screen of scale 2 the picture has its device pixels.
    const int scale = gdk_window_get_scale_factor(root);
    CairoSurface image(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, rect.width * scale, rect.height * scale));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_set_device_scale(image.get(), scale, scale);
    CairoContext cr(cairo_create(image.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    // Only the part on the screen can be read.
    int left = std::max(rect.x, 0);
    int top = std::max(rect.y, 0);
    int right = std::min(rect.Right(), gdk_window_get_width(root));
    int bottom = std::min(rect.Bottom(), gdk_window_get_height(root));
    if (right <= left || bottom <= top) return image;
    // Read as a picture of the root window: a cairo source made from the root window itself
    // came out shifted in some captures, with windows of ours shown and hidden in between.
    GObjectHolder<GdkPixbuf> pixels(gdk_pixbuf_get_from_window(root, left, top, right - left, bottom - top));
    if (pixels == nullptr) return nullptr;
    CairoSurface read(gdk_cairo_surface_create_from_pixbuf(pixels.get(), scale, nullptr));
    cairo_set_source_surface(cr.get(), read.get(), left - rect.x, top - rect.y);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(image.get());
    return image;
}
