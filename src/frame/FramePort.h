#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/NativeWindow.h"

// What the frame's logic asks of its window and of the things the window owns. The real
// one is the frame window itself; tests bring their own.
class FramePort {
public:
    virtual ~FramePort() = default;

    // The window manager's handling of a system command (maximise, restore, minimise).
    virtual void DefaultSysCommand(int command) = 0;
    virtual bool IsZoomed() const = 0;
    virtual bool IsWindowVisible() const = 0;
    // The frame is the window that has the keyboard.
    virtual bool IsForegroundWindow() const = 0;
    virtual void ShowWindow(bool show) = 0;
    virtual void SetForegroundWindow() = 0;
    virtual void SetWindowPos(const Rect& rect) = 0;
    virtual Rect GetClientRect() const = 0;
    // The window manager's full-screen state: the whole monitor, above every panel.
    virtual void SetFullScreen(bool on) = 0;
    virtual void CenterWindow() = 0;
    // The monitor that holds the frame, and its part that panels leave free.
    virtual Rect MonitorRect() const = 0;
    virtual Rect WorkArea() const = 0;
    virtual void UpdateWindow() = 0;
    virtual void InvalidateRect(const Rect& rect) = 0;
    virtual void SetTimer(int id, unsigned milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void EndDialog(int result) = 0;

    virtual void MoveButton(int id, const Rect& rect) = 0;
    virtual void ShowButton(int id, bool show) = 0;

    virtual void MoveView(const Rect& rect) = 0;
    virtual void RefreshView() = 0;
    // Sound of the game page: off while the boss key hides it.
    virtual void SetViewMuted(bool muted) = 0;
    // Ends the page's own full screen, when it has one.
    virtual void LeavePageFullScreen() = 0;
    // Hands the key being pressed to the page (the focused child) and to nothing else.
    virtual void GiveKeyToPage() = 0;

    // Whether `window` lies inside the frame's window.
    virtual bool IsOwnDescendant(NativeWindowId window) const = 0;
    virtual void SendGameWindowMessage(NativeWindowId window, long message, long wParam) = 0;
    // Gives a closing game window a moment before the frame goes on.
    virtual void PauseForGameWindow() = 0;

    virtual void RegisterHotkeys() = 0;
    virtual void UnregisterHotkeys() = 0;
    virtual void RemoveTrayIcon() = 0;
    // A tray or a StatusNotifier host shows the tray icon now.
    virtual bool TrayIconShown() const = 0;
    virtual void ShowTrayMenu() = 0;

    // The confirmation box; true when the user said yes.
    virtual bool Confirm(const std::string& caption, const std::string& text) = 0;
    // A fresh instance of the client, in the normal mode.
    virtual void StartNewInstance() = 0;
    // The overlay over the frame and a cleaning worker that reports back when done.
    virtual void StartCacheCleaning() = 0;
    virtual void HideOverlay() = 0;
};
