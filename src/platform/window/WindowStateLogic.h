#pragma once

#include <optional>

#include "platform/core/Geometry.h"

// The states of a window as the window manager reports them after each change.
struct ReportedWindowState {
    bool withdrawn = false;  // hidden: no state at the window manager's
    bool maximized = false;
    bool iconified = false;
    bool fullScreen = false;
};

// What the window-state logic asks of its window and, through it, of the window manager.
// The real one is a dialog's toolkit window; tests bring their own.
class WindowStatePort {
public:
    virtual ~WindowStatePort() = default;

    virtual void Maximize() = 0;
    virtual void Unmaximize() = 0;
    virtual void Iconify() = 0;
    virtual void Deiconify() = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual void Move(Point topLeft) = 0;
    virtual void Resize(Size size) = 0;
    // The window keeps to `size` (the normal state), or asks for no size of its own and lets
    // the window manager size it (none: maximised or full screen).
    virtual void FixSize(std::optional<Size> size) = 0;
    // The user restored the minimised window through the window manager (a taskbar): the
    // dialog hears of it as SC_RESTORE, while the window still counts as iconic.
    virtual void RestoredByWindowManager() = 0;
};

// The window-manager states of a dialog (maximised, minimised, full screen), its place, and
// its place in the normal state while the window manager sizes it. Each state is the
// player's until they change it: full screen leaves for the state before it, a minimised
// window comes back maximised or not, and a hidden window comes back in the state it was
// hidden in.
class WindowStateLogic {
public:
    WindowStateLogic(WindowStatePort& port, Size size)
        : m_port(port), m_place{0, 0, size.width, size.height} {}

    // The window exists from now on; until then, and after WindowGone, state changes wait
    // for a window and places are only kept.
    void WindowMade() { m_hasWindow = true; }
    // A new window starts in the normal state, at the normal place.
    void WindowGone();

    // The default processing of SC_MAXIMIZE, SC_MINIMIZE and SC_RESTORE.
    void SysCommand(int command);
    void SetFullScreen(bool on);
    void StateReported(const ReportedWindowState& before, const ReportedWindowState& now);
    // The window manager put the window at `rect`; true when its size is new.
    bool Configured(const Rect& rect);
    // The window shows again after it was hidden.
    void Reshow();
    // The window manager has mapped the window; `now` is its state as last reported.
    void Mapped(const ReportedWindowState& now);
    void Move(Point topLeft);
    void Resize(Size size);

    bool IsZoomed() const { return m_zoomed; }
    bool IsIconic() const { return m_iconic; }
    bool IsFullScreen() const { return m_fullScreen; }
    // The window manager sizes the window (maximised or full screen).
    bool ManagedSize() const { return m_managedSize; }
    // Where the window is, as last set or reported.
    Rect Place() const { return m_place; }
    // Where the window is in the normal state: its place, or while the window manager
    // sizes it, the place it comes back to.
    Rect NormalRect() const { return m_managedSize ? m_normalRect : m_place; }

private:
    void ApplySizeMode();
    // The window lacks a state it was shown again in.
    bool Lacks(const ReportedWindowState& now) const;
    void AskAgain();

    // A window shown again in a state of the window manager's: its reports before the window
    // is mapped are about the last mapping or about our own request, not the manager's
    // answer; once it is mapped, a missing state is asked for once more.
    enum class Reshowing { No, Unmapped, Mapped };
    Reshowing m_reshowing = Reshowing::No;
    bool m_askedAgain = false;

    WindowStatePort& m_port;
    Rect m_place;
    Rect m_normalRect;
    Size m_configuredSize;
    bool m_hasWindow = false;
    bool m_zoomed = false;
    bool m_iconic = false;
    bool m_fullScreen = false;
    bool m_managedSize = false;
    // A restore that the window manager made is on its way through the dialog.
    bool m_restoredByWindowManager = false;
};
