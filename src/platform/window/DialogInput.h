#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "platform/core/Geometry.h"
#include "platform/core/Signals.h"
#include "platform/window/Dialog.h"
#include "platform/window/DoubleClick.h"
#include "platform/window/WindowDrag.h"

// The primary button on a dialog's own area: a press that drags the window (through the
// window manager, or by the dialog itself) and the double click.
class Dialog::Input {
public:
    explicit Input(Dialog& dialog) : m_dialog(dialog) {}

    // Hooks the button's handlers to the dialog's window; they go with `signals`.
    void Connect(SignalConnections& signals, GtkWidget* window);

private:
    bool Pressed(Point at, const GdkEventButton& event);
    bool Released();
    bool Moved(Point screen);

    Dialog& m_dialog;
    unsigned m_lastPressTime = 0;
    std::optional<Click> m_pendingClick;  // a single press on the dialog's own area
    WindowDrag m_drag;
};
