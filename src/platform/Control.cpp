/*
 * Wraps a GTK drawing area as a child control of a dialog. Position, visibility and cursor choice
 * are kept in members, so they can be set before a widget exists and are applied by Attach or on
 * realize. GTK signals come in through Glue, which turns them into virtual calls, and NotifyParent
 * sends the control's id to the dialog. The widget pointer is null whenever there is no widget,
 * and methods test it first.
 */
#include "platform/Control.h"

#include <gtk/gtk.h>

#include "platform/Dialog.h"

// GTK calls plain functions, so these are static and get the control back as the user data given
// at connect time.
struct Control::Glue {
    static gboolean Draw(GtkWidget*, cairo_t* cr, Control* self) {
        self->OnPaint(cr);
        // TRUE ends the signal here, so no further draw handler paints over the control.
        return TRUE;
    }

    static gboolean Crossing(GtkWidget*, GdkEventCrossing* event, Control* self) {
        // Event coordinates are doubles relative to the widget; the cast drops the fraction, so
        // 12.7 becomes 12.
        if (event->type == GDK_ENTER_NOTIFY)
            self->OnMouseEnter({static_cast<int>(event->x), static_cast<int>(event->y)});
        else
            self->OnMouseLeave();
        return TRUE;
    }

    static gboolean Motion(GtkWidget*, GdkEventMotion* event, Control* self) {
        self->OnMouseMove({static_cast<int>(event->x), static_cast<int>(event->y)});
        return TRUE;
    }

    // Only single presses count: the second press of a double-click comes as one of
    // them too, followed by a 2BUTTON event that is dropped, so a double-click is two clicks.
    static gboolean Press(GtkWidget*, GdkEventButton* event, Control* self) {
        if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY)
            self->OnLButtonDown({static_cast<int>(event->x), static_cast<int>(event->y)});
        // Other buttons and the dropped events are also reported as handled, so they do not travel
        // on to the parent widget.
        return TRUE;
    }

    static gboolean Release(GtkWidget*, GdkEventButton* event, Control* self) {
        if (event->button == GDK_BUTTON_PRIMARY)
            self->OnLButtonUp({static_cast<int>(event->x), static_cast<int>(event->y)});
        return TRUE;
    }

    static void Realize(GtkWidget*, Control* self) { self->ApplyCursor(); }

    // When GTK destroys the widget first, for instance along with its container, this keeps the
    // control from using a dead pointer.
    static void Destroyed(GtkWidget*, Control* self) { self->m_widget = nullptr; }
};

Control::~Control() {
    // Must come before Detach, which clears m_parent.
    if (m_parent != nullptr) m_parent->UnbindControl(*this);
    Detach();
}

void Control::Attach(Dialog& parent, GtkWidget* fixed) {
    // Attaching again replaces the old widget. This also has to precede the assignment below,
    // since Detach resets m_parent.
    Detach();
    m_parent = &parent;
    m_widget = gtk_drawing_area_new();
    gtk_widget_add_events(m_widget, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_POINTER_MOTION_MASK |
                                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(m_widget, "draw", G_CALLBACK(Glue::Draw), this);
    g_signal_connect(m_widget, "enter-notify-event", G_CALLBACK(Glue::Crossing), this);
    g_signal_connect(m_widget, "leave-notify-event", G_CALLBACK(Glue::Crossing), this);
    g_signal_connect(m_widget, "motion-notify-event", G_CALLBACK(Glue::Motion), this);
    g_signal_connect(m_widget, "button-press-event", G_CALLBACK(Glue::Press), this);
    g_signal_connect(m_widget, "button-release-event", G_CALLBACK(Glue::Release), this);
    g_signal_connect(m_widget, "realize", G_CALLBACK(Glue::Realize), this);
    g_signal_connect(m_widget, "destroy", G_CALLBACK(Glue::Destroyed), this);
    // Applies the place and visibility that were set while there was no widget.
    gtk_widget_set_size_request(m_widget, m_rect.width, m_rect.height);
    gtk_fixed_put(GTK_FIXED(fixed), m_widget, m_rect.x, m_rect.y);
    gtk_widget_set_visible(m_widget, m_visible);
}

void Control::Detach() {
    m_parent = nullptr;
    if (m_widget == nullptr) return;
    GtkWidget* widget = m_widget;
    // Disconnecting first means the destroy below no longer calls back into this object, which
    // matters when the destructor is running.
    g_signal_handlers_disconnect_by_data(widget, this);
    m_widget = nullptr;
    gtk_widget_destroy(widget);
}

void Control::SetWindowPos(const Rect& rect) {
    m_rect = rect;
    if (m_widget == nullptr) return;
    gtk_widget_set_size_request(m_widget, rect.width, rect.height);
    GtkWidget* fixed = gtk_widget_get_parent(m_widget);
    if (fixed != nullptr) gtk_fixed_move(GTK_FIXED(fixed), m_widget, rect.x, rect.y);
}

void Control::ShowWindow(bool show) {
    m_visible = show;
    if (m_widget != nullptr) gtk_widget_set_visible(m_widget, show);
}

bool Control::IsWindowVisible() const {
    // True only if the containers around the widget are visible too, so it can differ from
    // m_visible.
    return m_widget != nullptr && gtk_widget_is_visible(m_widget);
}

void Control::Invalidate() {
    if (m_widget != nullptr) gtk_widget_queue_draw(m_widget);
}

// With the window's origin at (300, 200), the point (5, 6) becomes (305, 206). Before the widget
// is realized there is no window and the point comes back unchanged.
Point Control::ClientToScreen(Point point) const {
    GdkWindow* window = m_widget != nullptr ? gtk_widget_get_window(m_widget) : nullptr;
    if (window == nullptr) return point;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    return {x + point.x, y + point.y};
}

void Control::NotifyParent() {
    if (m_parent != nullptr) m_parent->OnCommand(m_id);
}

void Control::UseHandCursor() {
    m_handCursor = true;
    ApplyCursor();
}

void Control::ApplyCursor() {
    GdkWindow* window = m_widget != nullptr ? gtk_widget_get_window(m_widget) : nullptr;
    // A GdkWindow exists only once the widget is realized; until then the flag is remembered and
    // the realize handler calls this again.
    if (window == nullptr || !m_handCursor) return;
    GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer");
    gdk_window_set_cursor(window, cursor);
    // The window holds its own reference to the cursor, so ours is released.
    if (cursor != nullptr) g_object_unref(cursor);
}
