#include "platform/window/EmbeddedWindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Holders.h"
#include "platform/core/Signals.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11Messages.h"
#include "platform/x11/XEventFilter.h"

struct EmbeddedWindow::Parts {
    // The toolkit owns its top-level windows; this reference keeps ours readable
    // after it was destroyed.
    GObjectHolder<GtkWidget> window{GTK_WIDGET(g_object_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL)))};
    Window xid = 0;
    GObjectHolder<GtkGesture> clickFocus;
    ChildArea area;
    bool alive = true;
    Rect rect;
    int lastWidth = -1;
    int lastHeight = -1;
    std::function<void(int, int)> sizeHandler;
    std::optional<XEventFilter> quietParentEnd;

    Display* XDisplay() const { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }
    Window XWindow() const { return xid; }
    bool HasKeyboard() const { return gtk_window_has_toplevel_focus(GTK_WINDOW(window.get())) != FALSE; }
};

EmbeddedWindow::EmbeddedWindow() : m_parts(std::make_unique<Parts>()) {
    GtkWidget* window = m_parts->window.get();
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
    gtk_container_add(GTK_CONTAINER(window), m_parts->area.Widget());

    ConnectSignal<void(GtkWidget*)>(window, "destroy",
                                    [parts = m_parts.get()](GtkWidget*) { parts->alive = false; });
    ConnectSignal<gboolean(GtkWidget*, GdkEventConfigure*)>(
        window, "configure-event", [parts = m_parts.get()](GtkWidget*, GdkEventConfigure* event) -> gboolean {
            if (parts->sizeHandler &&
                (event->width != parts->lastWidth || event->height != parts->lastHeight)) {
                parts->lastWidth = event->width;
                parts->lastHeight = event->height;
                parts->sizeHandler(event->width, event->height);
            }
            return FALSE;
        });

    // Inside a foreign window no window manager hands us the keyboard; a click takes
    // it, before the page below sees the click.
    m_parts->clickFocus.reset(gtk_gesture_multi_press_new(window));
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(m_parts->clickFocus.get()),
                                               GTK_PHASE_CAPTURE);
    ConnectSignal<void(GtkGestureMultiPress*, gint, gdouble, gdouble)>(
        m_parts->clickFocus.get(), "pressed",
        [parts = m_parts.get()](GtkGestureMultiPress*, gint, gdouble, gdouble) {
            if (!parts->alive || parts->HasKeyboard()) return;
            X11ErrorTrap trap;
            XSetInputFocus(parts->XDisplay(), parts->XWindow(), RevertToParent, gtk_get_current_event_time());
        });

    gtk_widget_realize(window);
    m_parts->xid = GDK_WINDOW_XID(gtk_widget_get_window(window));
}

EmbeddedWindow::~EmbeddedWindow() {
    Destroy();
}

NativeWindowId EmbeddedWindow::Handle() const {
    return m_parts->XWindow();
}

ChildArea& EmbeddedWindow::Area() {
    return m_parts->area;
}

void EmbeddedWindow::MoveWindow(const Rect& rect) {
    m_parts->rect = rect;
    if (!m_parts->alive) return;
    GtkWindow* window = GTK_WINDOW(m_parts->window.get());
    gtk_window_move(window, rect.x, rect.y);
    gtk_window_resize(window, std::max(rect.width, 1), std::max(rect.height, 1));
}

Rect EmbeddedWindow::ClientRect() const {
    return Rect{0, 0, m_parts->rect.width, m_parts->rect.height};
}

void EmbeddedWindow::SetParent(NativeWindowId parent, const Rect& rect) {
    if (!m_parts->alive) return;
    // From here on the parent may vanish at any moment and take our window with it.
    SurviveXErrors();
    // The server destroys our windows with the foreign parent. Told so, the toolkit would
    // tear the widgets down under their owners, with a warning for each; kept from it, the
    // owner closes the window as it always does and the late requests fail quietly.
    m_parts->quietParentEnd.emplace(nullptr, [parts = m_parts.get()](XEvent& event) {
        if (event.type != DestroyNotify) return false;
        GdkWindow* window =
            gdk_x11_window_lookup_for_display(gdk_display_get_default(), event.xdestroywindow.window);
        return window != nullptr && !gdk_window_is_destroyed(window) &&
               gdk_window_get_toplevel(window) == gtk_widget_get_window(parts->window.get());
    });
    X11ErrorTrap trap;
    XReparentWindow(m_parts->XDisplay(), m_parts->XWindow(), parent, rect.x, rect.y);
}

bool EmbeddedWindow::IsVisible() const {
    if (!m_parts->alive) return false;
    XWindowAttributes attributes{};
    X11ErrorTrap trap;
    Status known = XGetWindowAttributes(m_parts->XDisplay(), m_parts->XWindow(), &attributes);
    return known != 0 && attributes.map_state != IsUnmapped;
}

void EmbeddedWindow::Show() {
    if (!m_parts->alive) return;
    gtk_widget_show(m_parts->window.get());
    // The host may have unmapped us behind the toolkit's back; map the X window itself.
    X11ErrorTrap trap;
    XMapWindow(m_parts->XDisplay(), m_parts->XWindow());
    XFlush(m_parts->XDisplay());
}

void EmbeddedWindow::Destroy() {
    if (m_parts->alive) gtk_widget_destroy(m_parts->window.get());
}

void EmbeddedWindow::OnSize(std::function<void(int, int)> handler) {
    m_parts->sizeHandler = std::move(handler);
}
