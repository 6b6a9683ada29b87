#include "platform/window/DialogInput.h"

#include "platform/window/WidgetEvents.h"

namespace {

DoubleClickLimits DoubleClickLimitsOf(GtkWidget* widget) {
    gint time = 0;
    gint distance = 0;
    g_object_get(gtk_widget_get_settings(widget), "gtk-double-click-time", &time, "gtk-double-click-distance",
                 &distance, nullptr);
    return {static_cast<unsigned>(time), distance};
}

}  // namespace

void Dialog::Input::Connect(SignalConnections& signals, GtkWidget* window) {
    ConnectLeftButton(
        signals, window, [this](Point at, const GdkEventButton& event) { return Pressed(at, event); },
        [this](Point) { return Released(); });
    ConnectLeftButtonMotion(signals, window, [this](Point screen) { return Moved(screen); });
}

bool Dialog::Input::Pressed(Point at, const GdkEventButton& event) {
    // The toplevel can be handed one press twice (same time, same place): act once.
    if (event.time == m_lastPressTime) return true;
    m_lastPressTime = event.time;
    // A drag whose release went elsewhere ends with the next press.
    m_drag.End();
    // The second press of a double click on the dialog's own area is the double click
    // alone: it neither drags nor counts as a press.
    Click click{event.time, {static_cast<int>(event.x_root), static_cast<int>(event.y_root)}};
    if (event.window == gtk_widget_get_window(m_dialog.m_window) &&
        IsDoubleClick(m_pendingClick, click, DoubleClickLimitsOf(m_dialog.m_window))) {
        m_dialog.OnLButtonDblClk(at);
        return true;
    }
    const HitTest hit = m_dialog.OnHitTest(at);
    if (hit == HitTest::Client) return false;
    if (hit == HitTest::DragsItself) {
        const Rect place = m_dialog.GetWindowRect();
        m_drag.Begin(click.at, {place.x, place.y});
        return true;
    }
    gtk_window_begin_move_drag(GTK_WINDOW(m_dialog.m_window), static_cast<gint>(event.button),
                               static_cast<gint>(event.x_root), static_cast<gint>(event.y_root), event.time);
    return true;
}

bool Dialog::Input::Released() {
    if (!m_drag.Dragging()) return false;
    m_drag.End();
    return true;
}

bool Dialog::Input::Moved(Point screen) {
    if (std::optional<Point> to = m_drag.Moved(screen)) m_dialog.MoveWindow(*to);
    return m_drag.Dragging();
}
