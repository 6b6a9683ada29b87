#include "platform/window/WindowShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <vector>

#include "platform/core/Holders.h"

namespace {

int FloorDiv(int a, int b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

}  // namespace

void ShapeWindow(GdkWindow* window, std::span<const Rect> rects, int rectScale) {
    if (window == nullptr || !GDK_IS_X11_WINDOW(window) || rectScale < 1) return;
    const int windowScale = gdk_window_get_scale_factor(window);
    // Made in one go: a union of one rectangle at a time grows with the square of their
    // number. The region also merges what the rounding made overlap.
    std::vector<cairo_rectangle_int_t> areas;
    areas.reserve(rects.size());
    for (const Rect& r : rects) {
        const int left = FloorDiv(r.x * windowScale, rectScale);
        const int top = FloorDiv(r.y * windowScale, rectScale);
        const int right = -FloorDiv(-r.Right() * windowScale, rectScale);
        const int bottom = -FloorDiv(-r.Bottom() * windowScale, rectScale);
        areas.push_back({left, top, right - left, bottom - top});
    }
    CairoRegion region(cairo_region_create_rectangles(areas.data(), static_cast<int>(areas.size())));
    std::vector<XRectangle> shape(static_cast<std::size_t>(cairo_region_num_rectangles(region.get())));
    for (std::size_t i = 0; i < shape.size(); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region.get(), static_cast<int>(i), &r);
        shape[i] = {static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                    static_cast<unsigned short>(r.height)};
    }
    // Straight to the X server: the toolkit takes shapes in logical pixels only, which on a
    // screen of scale 2 would cut the window in steps of two device pixels.
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Window xid = GDK_WINDOW_XID(window);
    // The window manager shapes its frame after the window's outline, so that clicks there
    // reach the windows below; without a compositor the cut-away pixels would show black.
    for (int kind : {ShapeBounding, ShapeInput})
        XShapeCombineRectangles(display, xid, kind, 0, 0, shape.data(), static_cast<int>(shape.size()),
                                ShapeSet, YXBanded);
}
