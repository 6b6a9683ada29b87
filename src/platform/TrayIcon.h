#pragma once

#include <functional>
#include <string>

#include "platform/Signals.h"

struct _GtkStatusIcon;

// An icon in the freedesktop system tray (XEmbed) with a tip: the status icon of the
// client's main window. It exists from Add to Remove or the object's end; a tray that starts
// later still gets it.
class TrayIcon {
public:
    TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    // Removes the icon.
    ~TrayIcon();

    // Shows the icon resource `iconId` (ResourceKind::Icon) with the tip `tip`, cut to
    // kTrayTipCharacters whole characters; an icon added before goes first. True when the
    // icon was made and a tray is there to take it; false without a display, without the
    // resource, or without a tray (the icon then waits for one).
    bool Add(int iconId, const std::string& tip);
    // Takes the icon out of the tray at once.
    void Remove();
    // A tray shows the icon now.
    bool IsEmbedded() const;
    // The tip the icon shows; empty without an icon.
    std::string Tip() const;

    // A press of the left button on the icon (the second press of a double-click too).
    void OnLeftButtonDown(std::function<void()> handler) { m_leftButtonDown = std::move(handler); }
    // A release of the right button over the icon.
    void OnRightButtonUp(std::function<void()> handler) { m_rightButtonUp = std::move(handler); }

private:
    _GtkStatusIcon* m_icon = nullptr;
    SignalConnections m_signals;
    std::function<void()> m_leftButtonDown;
    std::function<void()> m_rightButtonUp;
};
