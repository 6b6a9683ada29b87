/*
 * Turns toolkit events into the points, flags and key codes that dialog code works with. Each
 * hook-up moves its handler into the connected lambda, which drops the events that do not count
 * and passes on the handler's answer: TRUE ends the event there, FALSE lets it go on to other
 * handlers. Key events are only converted here; connecting them is left to the caller.
 */
#include "platform/window/WidgetEvents.h"

#include <utility>

namespace {

Point At(const GdkEventButton& event) {
    // The cast cuts the fraction off: 12.7 becomes 12.
    return {static_cast<int>(event.x), static_cast<int>(event.y)};
}

unsigned VirtualKey(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Tab:
        // Shift+Tab commonly arrives as this key, so it must count as Tab too; the direction comes
        // from the shift flag.
        case GDK_KEY_ISO_Left_Tab:
        case GDK_KEY_KP_Tab:
            return VK_TAB;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return VK_RETURN;
        case GDK_KEY_Escape:
            return VK_ESCAPE;
        case GDK_KEY_space:
        case GDK_KEY_KP_Space:
            return VK_SPACE;
        default:
            break;
    }
    // Both ranges run without gaps, so the offset carries over: F5 is four past F1 in each.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return VK_F1 + (keyval - GDK_KEY_F1);
    // Letters are matched in upper case, so 'a' and 'A' give the same key. Keypad digits have key
    // values of their own and end up as 0.
    guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return upper;
    return 0;
}

}  // namespace

void ConnectPaint(SignalConnections& signals, GtkWidget* widget, std::function<void(cairo_t*)> paint,
                  bool children) {
    signals.Connect<gboolean(GtkWidget*, cairo_t*)>(
        widget, "draw", [paint = std::move(paint), children](GtkWidget*, cairo_t* cr) -> gboolean {
            // Keeps clips, transforms and colours set by `paint` from reaching the children drawn
            // after it.
            cairo_save(cr);
            paint(cr);
            cairo_restore(cr);
            // TRUE would stop the default drawing, which is what draws the children.
            return children ? FALSE : TRUE;
        });
}

void ConnectLeftButton(SignalConnections& signals, GtkWidget* widget,
                       std::function<bool(Point, const GdkEventButton&)> pressed,
                       std::function<bool(Point)> released) {
    signals.Connect<gboolean(GtkWidget*, GdkEventButton*)>(
        widget, "button-press-event",
        [pressed = std::move(pressed)](GtkWidget* widget, GdkEventButton* event) -> gboolean {
            if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
            if (event->type != GDK_BUTTON_PRESS || !gtk_widget_is_sensitive(widget)) return TRUE;
            return pressed(At(*event), *event) ? TRUE : FALSE;
        });
    // Without a release handler nothing is connected, so releases go on as if unhooked.
    if (!released) return;
    signals.Connect<gboolean(GtkWidget*, GdkEventButton*)>(
        widget, "button-release-event",
        [released = std::move(released)](GtkWidget* widget, GdkEventButton* event) -> gboolean {
            if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
            if (!gtk_widget_is_sensitive(widget)) return TRUE;
            return released(At(*event)) ? TRUE : FALSE;
        });
}

void ConnectLeftButtonMotion(SignalConnections& signals, GtkWidget* widget,
                             std::function<bool(Point)> moved) {
    signals.Connect<gboolean(GtkWidget*, GdkEventMotion*)>(
        widget, "motion-notify-event",
        [moved = std::move(moved)](GtkWidget*, GdkEventMotion* event) -> gboolean {
            if ((event->state & GDK_BUTTON1_MASK) == 0) return FALSE;
            // Screen coordinates hold still when the handler moves the window under the pointer;
            // widget coordinates would shift with it.
            return moved({static_cast<int>(event->x_root), static_cast<int>(event->y_root)}) ? TRUE : FALSE;
        });
}

KeyMessage ToKeyMessage(const GdkEventKey& event) {
    return {VirtualKey(event.keyval), (event.state & GDK_CONTROL_MASK) != 0,
            (event.state & GDK_SHIFT_MASK) != 0, (event.state & GDK_MOD1_MASK) != 0};
}
