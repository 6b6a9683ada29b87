#include "platform/window/WindowStateLogic.h"

#include "platform/window/DialogIds.h"

void WindowStateLogic::WindowGone() {
    m_hasWindow = false;
    m_place = NormalRect();
    m_zoomed = m_iconic = m_fullScreen = m_managedSize = false;
    m_configuredSize = {};
    m_reshowing = Reshowing::No;
}

void WindowStateLogic::SysCommand(int command) {
    if (!m_hasWindow) return;
    m_reshowing = Reshowing::No;
    if (command == SC_MAXIMIZE) {
        m_zoomed = true;
        ApplySizeMode();
        m_port.Maximize();
    } else if (command == SC_MINIMIZE) {
        m_iconic = true;
        m_port.Iconify();
    } else if (command == SC_RESTORE && m_iconic) {
        m_iconic = false;
        // The window manager's own restore is done already, in the state it chose.
        if (!m_restoredByWindowManager) m_port.Deiconify();
    } else if (command == SC_RESTORE && m_zoomed) {
        m_zoomed = false;
        ApplySizeMode();
        m_port.Unmaximize();
    }
}

void WindowStateLogic::SetFullScreen(bool on) {
    if (!m_hasWindow) return;
    m_reshowing = Reshowing::No;
    m_fullScreen = on;
    ApplySizeMode();
    m_port.SetFullScreen(on);
}

void WindowStateLogic::StateReported(const ReportedWindowState& before, const ReportedWindowState& now) {
    // Hidden, the window keeps the state it will come back in.
    if (!m_hasWindow || now.withdrawn || m_reshowing == Reshowing::Unmapped) return;
    if (m_reshowing == Reshowing::Mapped) {
        if (Lacks(now) && !m_askedAgain) return AskAgain();
        // The window manager has answered, or will not: its word holds from here on.
        m_reshowing = Reshowing::No;
    }
    // A window manager may drop the maximised state while the window is full screen and
    // give it back afterwards; the window stays maximised underneath, so that leaving full
    // screen finds it as the player left it.
    if (now.maximized != before.maximized && !before.fullScreen && !now.fullScreen) m_zoomed = now.maximized;
    if (now.fullScreen != before.fullScreen) m_fullScreen = now.fullScreen;
    ApplySizeMode();
    if (now.iconified == before.iconified) return;
    if (m_iconic && !now.iconified) {
        // Restored by the user through the window manager, not by us: the dialog may answer
        // before the state counts as restored.
        m_restoredByWindowManager = true;
        m_port.RestoredByWindowManager();
        m_restoredByWindowManager = false;
    }
    m_iconic = now.iconified;
}

bool WindowStateLogic::Configured(const Rect& rect) {
    m_place.x = rect.x;
    m_place.y = rect.y;
    if (rect.width == m_configuredSize.width && rect.height == m_configuredSize.height) return false;
    m_configuredSize = {rect.width, rect.height};
    m_place.width = rect.width;
    m_place.height = rect.height;
    return true;
}

void WindowStateLogic::Reshow() {
    if (!m_hasWindow) return;
    // A hidden window has no state at the window manager's; it comes back in the one it
    // left in, at its place.
    m_port.Move({m_place.x, m_place.y});
    if (m_zoomed) m_port.Maximize();
    if (m_fullScreen) m_port.SetFullScreen(true);
    m_reshowing = m_zoomed || m_fullScreen ? Reshowing::Unmapped : Reshowing::No;
    m_askedAgain = false;
}

void WindowStateLogic::Mapped(const ReportedWindowState& now) {
    if (m_reshowing != Reshowing::Unmapped) return;
    // A window manager still busy with the window's last mapping may map it without the
    // state it was asked for.
    m_reshowing = Reshowing::Mapped;
    if (Lacks(now)) AskAgain();
}

bool WindowStateLogic::Lacks(const ReportedWindowState& now) const {
    return (m_fullScreen && !now.fullScreen) || (m_zoomed && !m_fullScreen && !now.maximized);
}

void WindowStateLogic::AskAgain() {
    m_askedAgain = true;
    if (m_fullScreen)
        m_port.SetFullScreen(true);
    else if (m_zoomed)
        m_port.Maximize();
}

void WindowStateLogic::Move(Point topLeft) {
    m_place.x = topLeft.x;
    m_place.y = topLeft.y;
    if (m_hasWindow && !m_managedSize) m_port.Move(topLeft);
}

void WindowStateLogic::Resize(Size size) {
    m_place.width = size.width;
    m_place.height = size.height;
    if (m_hasWindow && !m_managedSize) m_port.Resize(size);
}

void WindowStateLogic::ApplySizeMode() {
    bool managed = m_zoomed || m_fullScreen;
    if (managed == m_managedSize) return;
    m_managedSize = managed;
    if (managed) {
        // The window keeps its normal place to come back to.
        m_normalRect = m_place;
        m_port.FixSize(std::nullopt);
    } else {
        // Where the window manager puts it back, as far as we know until it says so.
        m_place = m_normalRect;
        m_port.FixSize(Size{m_place.width, m_place.height});
    }
}
