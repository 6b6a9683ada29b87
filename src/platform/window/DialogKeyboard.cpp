// The keyboard of a dialog: where a key goes, and the focus order of its controls.
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>

#include "platform/window/Control.h"
#include "platform/window/Dialog.h"
#include "platform/window/TabOrder.h"
#include "platform/window/WidgetEvents.h"

void Dialog::KeyPressed(GdkEventKey* event) {
    if (!IsWindowEnabled()) return;
    KeyMessage message = ToKeyMessage(*event);
    // Alt+F4 closes a window wherever the window manager leaves it to the window (weston's
    // does); where it takes the key itself (openbox, GNOME, KDE) it never reaches us.
    if (message.alt && message.key == VK_F4) {
        OnSysCommand(SC_CLOSE);
        return;
    }
    m_keyInFlight = event;
    bool taken = PreTranslateMessage(message);
    m_keyInFlight = nullptr;
    if (taken || gtk_window_propagate_key_event(GTK_WINDOW(m_window), event)) return;
    // What the dialog itself does with a key that nothing inside used.
    if (message.key == VK_ESCAPE)
        OnCommand(IDCANCEL);
    else if (message.key == VK_RETURN)
        OnCommand(IDOK);
    else if (message.key == VK_TAB)
        MoveFocus(!message.shift);
}

bool Dialog::DispatchKeyToFocus() {
    return m_keyInFlight != nullptr && gtk_window_propagate_key_event(GTK_WINDOW(m_window), m_keyInFlight);
}

std::vector<Control*> Dialog::FocusStops() const {
    std::vector<TabCandidate> candidates;
    candidates.reserve(m_controls.size());
    for (const Control* control : m_controls)
        candidates.push_back({control->GetDlgCtrlID(), control->m_visible});
    std::vector<Control*> stops;
    for (std::size_t position : TabStops(m_description.tabOrder, candidates))
        stops.push_back(m_controls[position]);
    return stops;
}

void Dialog::MoveFocus(bool forward) {
    std::vector<Control*> stops = FocusStops();
    auto focused = std::find_if(stops.begin(), stops.end(), [](const Control* c) { return c->HasFocus(); });
    std::optional<std::size_t> from;
    if (focused != stops.end()) from = static_cast<std::size_t>(focused - stops.begin());
    if (std::optional<std::size_t> next = NextTabStop(stops.size(), from, forward)) stops[*next]->SetFocus();
}

void Dialog::SetInitialFocus() {
    if (gtk_window_get_focus(GTK_WINDOW(m_window)) != nullptr) return;
    std::vector<Control*> stops = FocusStops();
    if (!stops.empty()) stops.front()->SetFocus();
}
