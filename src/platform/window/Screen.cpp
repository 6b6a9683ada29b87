/*
 * Answers questions about monitors, the pointer and the compositor from GDK's default display and
 * screen. Both rectangle functions choose their monitor through MonitorAt and differ in what they
 * ask of it. Without a display they return default values instead of failing, so a caller may get
 * an empty rectangle.
 */
#include "platform/window/Screen.h"

#include <gtk/gtk.h>

namespace {

GdkMonitor* MonitorAt(Point point) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return nullptr;
    // For a point outside all monitors GDK may name a nearby one; the fallbacks below serve when
    // it gives none.
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, point.x, point.y);
    if (monitor == nullptr) monitor = gdk_display_get_primary_monitor(display);
    // A display can have monitors without one being marked as primary, so the first is the last
    // resort.
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

Rect ToRect(const GdkRectangle& area) {
    return {area.x, area.y, area.width, area.height};
}

}  // namespace

Rect WorkAreaAt(Point point) {
    GdkMonitor* monitor = MonitorAt(point);
    if (monitor == nullptr) return {};
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return ToRect(area);
}

Rect MonitorRectAt(Point point) {
    GdkMonitor* monitor = MonitorAt(point);
    if (monitor == nullptr) return {};
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    return ToRect(area);
}

Point GetCursorPos() {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) return {};
    Point at;
    gdk_device_get_position(pointer, nullptr, &at.x, &at.y);
    return at;
}

bool IsCompositing() {
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr && gdk_screen_is_composited(screen);
}
