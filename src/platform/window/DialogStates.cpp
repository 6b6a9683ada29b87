// A dialog's window states, place and size, and the foreground: the toolkit's side of its
// WindowStateLogic.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/window/ChildArea.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogStatePort.h"
#include "platform/window/Screen.h"
#include "platform/x11/X11Messages.h"

void Dialog::StatePort::Maximize() {
    gtk_window_maximize(GTK_WINDOW(m_dialog.m_window));
}

void Dialog::StatePort::Unmaximize() {
    gtk_window_unmaximize(GTK_WINDOW(m_dialog.m_window));
}

void Dialog::StatePort::Iconify() {
    gtk_window_iconify(GTK_WINDOW(m_dialog.m_window));
}

void Dialog::StatePort::Deiconify() {
    gtk_window_deiconify(GTK_WINDOW(m_dialog.m_window));
}

void Dialog::StatePort::SetFullScreen(bool on) {
    if (on)
        gtk_window_fullscreen(GTK_WINDOW(m_dialog.m_window));
    else
        gtk_window_unfullscreen(GTK_WINDOW(m_dialog.m_window));
}

void Dialog::StatePort::Move(Point topLeft) {
    gtk_window_move(GTK_WINDOW(m_dialog.m_window), topLeft.x, topLeft.y);
}

// The size request is the area's minimum and outlasts this call; FixSize without a size clears it.
void Dialog::StatePort::Resize(Size size) {
    gtk_widget_set_size_request(m_dialog.m_area->Widget(), size.width, size.height);
    gtk_window_resize(GTK_WINDOW(m_dialog.m_window), size.width, size.height);
}

// A window that is not resizable takes its size from what its content requests, so the area's
// request is what fixes it. Without a size, -1 lifts the request and the user can resize again.
void Dialog::StatePort::FixSize(std::optional<Size> size) {
    GtkWindow* window = GTK_WINDOW(m_dialog.m_window);
    gtk_widget_set_size_request(m_dialog.m_area->Widget(), size ? size->width : -1, size ? size->height : -1);
    gtk_window_set_resizable(window, !size);
    // The new size hints go out before the request for the state, which they allow.
    gtk_container_check_resize(GTK_CONTAINER(window));
}

// Takes the same way as a restore command, so control comes back into the state logic that called
// this port.
void Dialog::StatePort::RestoredByWindowManager() {
    m_dialog.OnSysCommand(SC_RESTORE);
}

// Closing counts as pressing Cancel and goes to the command handler; the other commands are left
// to the state logic.
void Dialog::OnSysCommand(int command) {
    if (command == SC_CLOSE)
        OnCommand(IDCANCEL);
    else
        m_states.SysCommand(command);
}

void Dialog::ShowWindow(bool show) {
    if (m_window == nullptr) return;
    if (!show) {
        gtk_widget_hide(m_window);
        return;
    }
    // Asked before the show, while the window still counts as hidden; showing a window that is
    // already visible skips it.
    if (!gtk_widget_get_visible(m_window)) m_states.Reshow();
    gtk_widget_show(m_window);
}

bool Dialog::IsWindowVisible() const {
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

void Dialog::SetWindowPos(const Rect& rect) {
    MoveWindow({rect.x, rect.y});
    SetWindowSize({rect.width, rect.height});
}

void Dialog::SetWindowSize(Size size) {
    m_states.Resize(size);
}

void Dialog::MoveWindow(Point topLeft) {
    // SetWindowPos and CenterWindow come through here as well, so they set the mark too.
    m_moved = true;
    m_states.Move(topLeft);
}

// The size is the one the state logic holds. The position comes from the server once the window is
// mapped, since the window manager or the user may have moved it; until then the logic's own
// position stands.
Rect Dialog::GetWindowRect() const {
    Rect rect = m_states.Place();
    GdkWindow* gdkWindow = m_window != nullptr ? gtk_widget_get_window(m_window) : nullptr;
    if (gdkWindow != nullptr && gtk_widget_get_mapped(m_window))
        gdk_window_get_origin(gdkWindow, &rect.x, &rect.y);
    return rect;
}

// The probe point chooses the monitor. With an owner it is the owner's middle: one at x 1900, 200
// wide, gives 2000, so a monitor starting at 1920 is chosen although the owner's left edge lies
// before it. Without an owner it is the dialog's own corner. Only the position changes, not the
// size.
void Dialog::CenterWindow(const Dialog* owner) {
    Rect place = m_states.Place();
    Rect ownerRect;
    if (owner != nullptr) ownerRect = owner->GetWindowRect();
    Point probe = owner != nullptr
                      ? Point{ownerRect.x + ownerRect.width / 2, ownerRect.y + ownerRect.height / 2}
                      : Point{place.x, place.y};
    Rect workArea = WorkAreaAt(probe);
    Rect placed =
        CenteredWindowRect({place.width, place.height}, owner != nullptr ? &ownerRect : nullptr, workArea);
    MoveWindow({placed.x, placed.y});
}

bool Dialog::IsForegroundWindow() const {
    unsigned long window = NativeWindow();
    if (window == 0) return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(GDK_WINDOW_XDISPLAY(gtk_widget_get_window(m_window)), &focus, &revert);
    // The focus may sit on a child of the dialog's window, so descendants count. None (0) and
    // PointerRoot (1) are answers that name no window, and must not reach the tree search.
    return focus == window || (focus > PointerRoot && IsDescendantOf(focus, window));
}

void Dialog::SetForegroundWindow() {
    // A hidden window stays hidden: coming to the foreground is no way to show it.
    if (m_window == nullptr || !IsWindowVisible()) return;
    GdkWindow* gdkWindow = gtk_widget_get_window(m_window);
    // The server's time now: a window manager that keeps programs from taking the focus
    // lets a request through that is newer than the user's last input.
    guint32 now = gdkWindow != nullptr ? gdk_x11_get_server_time(gdkWindow) : GDK_CURRENT_TIME;
    gtk_window_present_with_time(GTK_WINDOW(m_window), now);
}
