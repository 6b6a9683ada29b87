/*
 * Wraps a GTK drawing area and turns its signals into calls of the virtual handlers. Attach
 * creates the widget, connects the signals and applies the stored rectangle and visibility;
 * Detach, or the widget's own destruction, sets m_widget back to null. Position, visibility and
 * the hand cursor are kept in the object, so they can be set without a widget and carry over to
 * the next one.
 */
#include "platform/window/Control.h"

#include <gtk/gtk.h>

#include "platform/window/ChildArea.h"
#include "platform/window/Dialog.h"
#include "platform/window/WidgetEvents.h"

Control::~Control() {
    // Has to come before Detach, which clears m_parent and would leave the dialog untold.
    if (m_parent != nullptr) m_parent->UnbindControl(*this);
    Detach();
}

void Control::Attach(Dialog& parent, ChildArea& area) {
    // Drops any earlier widget first, so that a control has at most one.
    Detach();
    m_parent = &parent;
    m_widget = gtk_drawing_area_new();
    gtk_widget_add_events(m_widget, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_POINTER_MOTION_MASK |
                                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK |
                                        GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    // A tab stop; a click leaves the focus where it was.
    gtk_widget_set_can_focus(m_widget, TRUE);
    // Connected before the widget goes on the area, so that its realize signal cannot be missed.
    ConnectSignals();
    m_area = &area;
    area.Place(m_widget, m_rect);
    gtk_widget_set_visible(m_widget, m_visible);
}

void Control::ConnectSignals() {
    GtkWidget* widget = m_widget;
    ConnectPaint(
        m_signals, widget, [this](cairo_t* cr) { OnPaint(cr); }, false);
    m_signals.Connect<gboolean(GtkWidget*, GdkEventCrossing*)>(
        widget, "enter-notify-event", [this](GtkWidget*, GdkEventCrossing* event) -> gboolean {
            OnMouseEnter({static_cast<int>(event->x), static_cast<int>(event->y)});
            return TRUE;
        });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventCrossing*)>(
        widget, "leave-notify-event", [this](GtkWidget*, GdkEventCrossing*) -> gboolean {
            OnMouseLeave();
            return TRUE;
        });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventMotion*)>(
        widget, "motion-notify-event", [this](GtkWidget*, GdkEventMotion* event) -> gboolean {
            OnMouseMove({static_cast<int>(event->x), static_cast<int>(event->y)});
            return TRUE;
        });
    ConnectLeftButton(
        m_signals, widget,
        [this](Point at, const GdkEventButton&) {
            OnLButtonDown(at);
            return true;
        },
        [this](Point at) {
            OnLButtonUp(at);
            return true;
        });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventKey*)>(
        widget, "key-press-event",
        [this](GtkWidget*, GdkEventKey* event) -> gboolean { return OnKeyDown(ToKeyMessage(*event)); });
    m_signals.Connect<gboolean(GtkWidget*, GdkEventKey*)>(
        widget, "key-release-event",
        [this](GtkWidget*, GdkEventKey* event) -> gboolean { return OnKeyUp(ToKeyMessage(*event)); });
    for (const char* change : {"focus-in-event", "focus-out-event"}) {
        m_signals.Connect<gboolean(GtkWidget*, GdkEventFocus*)>(
            widget, change, [this](GtkWidget*, GdkEventFocus*) -> gboolean {
                // ShowsFocus may now give another answer, so the control repaints; FALSE lets GTK
                // go on handling the event.
                Invalidate();
                return FALSE;
            });
    }
    // The cursor is set on the GdkWindow, which exists only once the widget is realized.
    m_signals.Connect<void(GtkWidget*)>(widget, "realize", [this](GtkWidget*) { ApplyCursor(); });
    // When GTK destroys the widget, for instance along with its window, the null pointer turns
    // later calls that need it into no-ops.
    m_signals.Connect<void(GtkWidget*)>(widget, "destroy", [this](GtkWidget*) { m_widget = nullptr; });
}

void Control::Detach() {
    m_parent = nullptr;
    m_area = nullptr;
    if (m_widget == nullptr) return;
    GtkWidget* widget = m_widget;
    // Cut off before the destroy below, so that no handler is called on a control that is being
    // taken apart.
    m_signals.DisconnectAll();
    m_widget = nullptr;
    gtk_widget_destroy(widget);
}

int Control::ScaleFactor() const {
    return m_widget != nullptr ? gtk_widget_get_scale_factor(m_widget) : 1;
}

void Control::SetWindowPos(const Rect& rect) {
    // Kept even without a widget; Attach places the new one there.
    m_rect = rect;
    if (m_widget == nullptr) return;
    m_area->Place(m_widget, rect);
}

void Control::ShowWindow(bool show) {
    m_visible = show;
    if (m_widget != nullptr) gtk_widget_set_visible(m_widget, show);
}

bool Control::IsWindowVisible() const {
    // Also false while a parent widget is hidden, whatever ShowWindow was last told.
    return m_widget != nullptr && gtk_widget_is_visible(m_widget);
}

void Control::Invalidate() {
    if (m_widget != nullptr) gtk_widget_queue_draw(m_widget);
}

Point Control::ClientToScreen(Point point) const {
    GdkWindow* window = m_widget != nullptr ? gtk_widget_get_window(m_widget) : nullptr;
    if (window == nullptr) return point;
    int x = 0;
    int y = 0;
    // With the window's origin at (100, 50), the point (3, 4) gives (103, 54).
    gdk_window_get_origin(window, &x, &y);
    return {x + point.x, y + point.y};
}

void Control::SetFocus() {
    if (m_widget != nullptr) gtk_widget_grab_focus(m_widget);
}

bool Control::HasFocus() const {
    return m_widget != nullptr && gtk_widget_has_focus(m_widget);
}

bool Control::ShowsFocus() const {
    return m_widget != nullptr && gtk_widget_has_visible_focus(m_widget);
}

void Control::NotifyParent() {
    if (m_parent != nullptr) m_parent->OnCommand(m_id);
}

void Control::UseHandCursor() {
    // Remembered for a widget realized later, as there may be no window yet.
    m_handCursor = true;
    ApplyCursor();
}

void Control::ApplyCursor() {
    GdkWindow* window = m_widget != nullptr ? gtk_widget_get_window(m_widget) : nullptr;
    if (window == nullptr || !m_handCursor) return;
    GObjectHolder<GdkCursor> cursor(gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer"));
    // The window takes its own reference, so the holder may let go of the cursor.
    gdk_window_set_cursor(window, cursor.get());
}
