#include "platform/tray/XEmbedTrayIcon.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>

#include "platform/core/Holders.h"

namespace {

// GTK's status icon, made for `pixbuf`. Apart so that the leak checks can let through what
// GTK 3 loses here: its status icon reads the tray icon's colours as they are set while it
// is made, into copies it never frees.
GtkStatusIcon* MakeStatusIcon(GdkPixbuf* pixbuf) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return gtk_status_icon_new_from_pixbuf(pixbuf);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace

// The status icon is the toolkit's XEmbed tray icon; it is deprecated for the sake of
// StatusNotifier hosts, which the client serves as well where one runs.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

bool XEmbedTrayIcon::TrayRuns() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
    // A tray manager of the default screen owns this selection (the system tray protocol).
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(xdisplay));
    return XGetSelectionOwner(xdisplay, XInternAtom(xdisplay, selection.c_str(), False)) != 0;
}

void XEmbedTrayIcon::Show(GdkPixbuf* icon, const std::string& tip, Handlers handlers) {
    Hide();
    m_handlers = std::move(handlers);
    m_icon = MakeStatusIcon(icon);
    gtk_status_icon_set_tooltip_text(m_icon, tip.c_str());
    m_signals.Connect<gboolean(GtkStatusIcon*, GdkEventButton*)>(
        m_icon, "button-press-event", [this](GtkStatusIcon*, GdkEventButton* event) -> gboolean {
            // A double-click also sends a double-press event after its second press: skip it.
            if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY &&
                m_handlers.leftButtonDown)
                m_handlers.leftButtonDown();
            return TRUE;
        });
    m_signals.Connect<gboolean(GtkStatusIcon*, GdkEventButton*)>(
        m_icon, "button-release-event", [this](GtkStatusIcon*, GdkEventButton* event) -> gboolean {
            if (event->button == GDK_BUTTON_SECONDARY && m_handlers.rightButtonUp) m_handlers.rightButtonUp();
            return TRUE;
        });
}

void XEmbedTrayIcon::Hide() {
    if (m_icon == nullptr) return;
    m_signals.DisconnectAll();
    // The last reference destroys the icon's window, which the tray drops as it goes.
    g_object_unref(m_icon);
    m_icon = nullptr;
    gdk_display_sync(gdk_display_get_default());
}

bool XEmbedTrayIcon::IsEmbedded() const {
    return m_icon != nullptr && gtk_status_icon_is_embedded(m_icon);
}

std::string XEmbedTrayIcon::Tip() const {
    if (m_icon == nullptr) return {};
    GLibString tip(gtk_status_icon_get_tooltip_text(m_icon));
    return tip != nullptr ? tip.get() : "";
}

G_GNUC_END_IGNORE_DEPRECATIONS
