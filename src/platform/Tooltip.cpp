/*
 * Shows a text in a popup window some time after the pointer enters, and hides it again after a
 * longer time. PointerEntered starts the show timer, ShowNow builds the window on first use and
 * starts the hide timer, and PopDown ends the cycle. Both timers carry a bare pointer to the
 * object, and a source id of 0 means that none is pending.
 */
#include "platform/Tooltip.h"

#include <gtk/gtk.h>

namespace {

// Ink panel, jade edge, cream text: the look of the client's own skins.
constexpr char kStyle[] =
    "#tolvin-tooltip { background-color: #17211f; border: 1px solid #4f9a83; }"
    "#tolvin-tooltip label { color: #f6ecd2; padding: 3px 7px; font-size: 12px; }";

// Where the tooltip goes below the pointer, clear of the cursor's picture.
constexpr int kBelowPointer = 20;

}  // namespace

Tooltip::Tooltip() = default;

Tooltip::~Tooltip() {
    // Must come before the object goes, or a pending timer would call back with a dangling
    // pointer.
    CancelTimers();
    if (m_window != nullptr) gtk_widget_destroy(m_window);
}

void Tooltip::SetText(const std::string& text) {
    m_text = text;
    // Before the first showing there is no label yet; ShowNow creates it from m_text.
    if (m_label != nullptr) gtk_label_set_text(GTK_LABEL(m_label), text.c_str());
}

void Tooltip::Activate(bool active) {
    m_active = active;
    if (!active) Hide();
}

void Tooltip::PointerEntered(Point screenPoint) {
    // Entering again restarts the delay, so at most one show timer is pending.
    CancelTimers();
    m_at = screenPoint;
    if (!m_active || m_text.empty()) return;
    m_showSource = g_timeout_add(m_initialDelay, reinterpret_cast<GSourceFunc>(&Tooltip::ShowNow), this);
}

void Tooltip::Hide() {
    CancelTimers();
    if (m_window != nullptr) gtk_widget_hide(m_window);
}

bool Tooltip::IsShown() const {
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

void Tooltip::CancelTimers() {
    if (m_showSource != 0) g_source_remove(m_showSource);
    if (m_popSource != 0) g_source_remove(m_popSource);
    m_showSource = 0;
    m_popSource = 0;
}

int Tooltip::ShowNow(void* data) {
    auto* self = static_cast<Tooltip*>(data);
    // This source ends with the return below, so its id is forgotten first; otherwise CancelTimers
    // would try to remove a source that is gone.
    self->m_showSource = 0;
    if (self->m_window == nullptr) {
        self->m_window = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_set_type_hint(GTK_WINDOW(self->m_window), GDK_WINDOW_TYPE_HINT_TOOLTIP);
        gtk_widget_set_name(self->m_window, "tolvin-tooltip");
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, kStyle, -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(self->m_window), GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        self->m_label = gtk_label_new(self->m_text.c_str());
        // A provider added to one style context does not reach child widgets, so the label needs
        // it as well.
        gtk_style_context_add_provider(gtk_widget_get_style_context(self->m_label), GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // The two style contexts hold their own references, so the creating one can be dropped.
        g_object_unref(css);
        gtk_container_add(GTK_CONTAINER(self->m_window), self->m_label);
        gtk_widget_show(self->m_label);
    }
    gtk_window_move(GTK_WINDOW(self->m_window), self->m_at.x, self->m_at.y + kBelowPointer);
    gtk_widget_show(self->m_window);
    // The popup stays for ten times the initial delay: a delay of 500 ms gives 5000 ms.
    self->m_popSource =
        g_timeout_add(self->m_initialDelay * 10, reinterpret_cast<GSourceFunc>(&Tooltip::PopDown), self);
    return G_SOURCE_REMOVE;
}

int Tooltip::PopDown(void* data) {
    auto* self = static_cast<Tooltip*>(data);
    self->m_popSource = 0;
    if (self->m_window != nullptr) gtk_widget_hide(self->m_window);
    return G_SOURCE_REMOVE;
}
