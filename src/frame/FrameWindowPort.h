#pragma once

#include "platform/core/Geometry.h"

// What the frame's logic asks of its own window: the window manager's states, the places
// of the window and of its monitor, painting, timers, the end of its run and the caption
// buttons. The real one is the frame window; tests bring their own.
class FrameWindowPort {
public:
    virtual ~FrameWindowPort() = default;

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
};
