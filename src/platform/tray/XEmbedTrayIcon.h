#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>
#include <string>

#include "platform/core/Signals.h"

struct _GtkStatusIcon;

// An icon in the freedesktop system tray (XEmbed), GTK's status icon: shown from Show to
// Hide or the object's end; a tray that starts later still gets it.
class XEmbedTrayIcon {
public:
    struct Handlers {
        std::function<void()> leftButtonDown;  // the second press of a double-click too
        std::function<void()> rightButtonUp;
    };

    XEmbedTrayIcon() = default;
    XEmbedTrayIcon(const XEmbedTrayIcon&) = delete;
    XEmbedTrayIcon& operator=(const XEmbedTrayIcon&) = delete;
    ~XEmbedTrayIcon() { Hide(); }

    void Show(GdkPixbuf* icon, const std::string& tip, Handlers handlers);
    // Takes the icon out of the tray at once.
    void Hide();
    bool Exists() const { return m_icon != nullptr; }
    // A tray shows the icon now.
    bool IsEmbedded() const;
    std::string Tip() const;

    // A tray manager runs on the default screen.
    static bool TrayRuns();

private:
    _GtkStatusIcon* m_icon = nullptr;
    SignalConnections m_signals;
    Handlers m_handlers;
};
