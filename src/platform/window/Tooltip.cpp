/*
 * Shows a text popup through two timers: pointer events record the position and arm the first,
 * which shows the tip, and showing arms the second, which hides it again. Hiding the tip, or
 * making it inactive, drops both timers. The window and its label are built at the first showing
 * and reused afterwards, so a text set before then waits in the object and a later one goes
 * straight to the label.
 */
#include "platform/window/Tooltip.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/window/TooltipPlacement.h"

namespace {

// Ink panel, jade edge, cream text: the look of the client's own skins.
constexpr char kStyle[] =
    "#tolvin-tooltip { background-color: #17211f; border: 1px solid #4f9a83; }"
    "#tolvin-tooltip label { color: #f6ecd2; padding: 3px 7px; font-size: 12px; }";

// The monitor that holds `point`, or the first one.
Rect MonitorAt(Point point) {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, point.x, point.y);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 0, 0};
    if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &area);
    return {area.x, area.y, area.width, area.height};
}

}  // namespace

Tooltip::Tooltip(DelayClock& clock) : m_clock(clock) {}

Tooltip::~Tooltip() {
    // Destroying takes the window from the toolkit, which holds a reference of its own; the holder
    // then lets go of ours.
    if (m_window != nullptr) gtk_widget_destroy(m_window.get());
}

void Tooltip::SetText(const std::string& text) {
    m_text = text;
    if (m_label != nullptr) gtk_label_set_text(GTK_LABEL(m_label), text.c_str());
}

void Tooltip::Activate(bool active) {
    m_active = active;
    if (!active) Hide();
}

void Tooltip::PointerEntered(Point screenPoint) {
    CancelTimers();
    StartDelay(screenPoint);
}

void Tooltip::PointerMoved(Point screenPoint) {
    // While the tip shows, moves change nothing: it stays put and its pop-up time runs on. Once
    // that time has hidden it, the next move starts a new delay.
    if (!IsShown()) StartDelay(screenPoint);
}

void Tooltip::StartDelay(Point screenPoint) {
    m_at = screenPoint;
    if (!m_active || m_text.empty()) return;
    // The new timer takes the place of a pending one, so the tip comes up only after the pointer
    // has rested, at the last position stored.
    m_showTimer = m_clock.After(m_initialDelay, [this] { ShowNow(); });
}

void Tooltip::Hide() {
    CancelTimers();
    if (m_window != nullptr) gtk_widget_hide(m_window.get());
}

bool Tooltip::IsShown() const {
    return m_window != nullptr && gtk_widget_get_visible(m_window.get());
}

unsigned long Tooltip::NativeWindow() const {
    GdkWindow* window = m_window != nullptr ? gtk_widget_get_window(m_window.get()) : nullptr;
    return window != nullptr ? GDK_WINDOW_XID(window) : 0;
}

void Tooltip::CancelTimers() {
    m_showTimer.reset();
    m_popTimer.reset();
}

void Tooltip::ShowNow() {
    if (m_window == nullptr) {
        // The toolkit owns its top-level windows; this reference keeps ours until we go.
        m_window.reset(GTK_WIDGET(g_object_ref(gtk_window_new(GTK_WINDOW_POPUP))));
        GtkWindow* window = GTK_WINDOW(m_window.get());
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_TOOLTIP);
        gtk_widget_set_name(m_window.get(), "tolvin-tooltip");
        GObjectHolder<GtkCssProvider> css(gtk_css_provider_new());
        gtk_css_provider_load_from_data(css.get(), kStyle, -1, nullptr);
        m_label = gtk_label_new(m_text.c_str());
        // A provider added to a style context styles that one widget and not its children, so the
        // label needs it as well as the window.
        for (GtkWidget* styled : {m_window.get(), m_label})
            gtk_style_context_add_provider(gtk_widget_get_style_context(styled),
                                           GTK_STYLE_PROVIDER(css.get()),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        gtk_container_add(GTK_CONTAINER(window), m_label);
        // Showing the window does not show its children, and a hidden label would count for
        // nothing in the size measured below.
        gtk_widget_show(m_label);
    }
    GtkRequisition size{0, 0};
    // Measured at each showing, as the text may have changed since the last one; this is the
    // natural size, not the minimum.
    gtk_widget_get_preferred_size(m_window.get(), nullptr, &size);
    Rect place = TooltipPlace(m_at, {size.width, size.height}, MonitorAt(m_at));
    gtk_window_move(GTK_WINDOW(m_window.get()), place.x, place.y);
    gtk_widget_show(m_window.get());
    // With the default delay of 500 ms the tip stays for 5000 ms.
    m_popTimer = m_clock.After(m_initialDelay * 10, [this] { gtk_widget_hide(m_window.get()); });
}
