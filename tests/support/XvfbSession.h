#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

// A private X server for ui tests: Xvfb on a free display, with openbox as window
// manager, and on request a compositor (picom), a system tray (trayer) or a session bus of
// its own (dbus-daemon, which starts no services). Each is
// waited for until it is really there; Stop ends exactly the processes started here.
// Asking again for a helper that runs starts no second one.
class XvfbSession {
public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;
    ~XvfbSession() { Stop(); }

    // Starts Xvfb (1600x900, 24 bits, or what $TOLVIN_XVFB_SCREEN says, as "WxHxD") and
    // openbox, and points $DISPLAY at them.
    bool Start();
    bool StartCompositor();
    bool StartTray();
    // Ends the tray started here, if one runs, and waits until the screen has none.
    bool StopTray();
    // Starts the bus and points $DBUS_SESSION_BUS_ADDRESS at it.
    bool StartSessionBus();
    // Ends the compositor started here, if one runs, and waits until the screen has none.
    bool StopCompositor();
    void Stop();

    const std::string& Display() const { return m_display; }

    // Saves the whole screen as a PNG; false when that failed.
    bool Screenshot(const std::string& path) const;

private:
    ChildProcess* Spawn(const std::vector<std::string>& argv, int inherited = -1);
    // The first line that `writer` writes to `fd`, once it is whole; empty when it ended first.
    static std::string ReadLine(int fd, ChildProcess* writer);
    bool WaitForSelectionOwner(const std::string& selection, bool owned = true);
    void End(ChildProcess* child);

    std::string m_display;
    std::vector<std::unique_ptr<ChildProcess>> m_children;
    ChildProcess* m_compositor = nullptr;
    ChildProcess* m_tray = nullptr;
    ChildProcess* m_bus = nullptr;
};

// The session that UiTestMain starts for the whole test program.
XvfbSession& UiSession();
