#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A private X server for ui tests: Xvfb on a free display, with openbox as window
// manager, and on request a compositor (picom) or a system tray (trayer). Each is
// waited for until it is really there; Stop ends exactly the processes started here.
// Asking again for a helper that runs starts no second one.
class XvfbSession {
public:
    XvfbSession() = default;
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;
    ~XvfbSession() { Stop(); }

    // Starts Xvfb (1600x900, 24 bits) and openbox, and points $DISPLAY at them.
    bool Start();
    bool StartCompositor();
    bool StartTray();
    // Ends the compositor started here, if one runs, and waits until the screen has none.
    bool StopCompositor();
    void Stop();

    const std::string& Display() const { return m_display; }

    // Saves the whole screen as a PNG; false when that failed.
    bool Screenshot(const std::string& path) const;

private:
    pid_t Spawn(const std::vector<std::string>& argv);
    bool WaitForSelectionOwner(const std::string& selection, bool owned = true);
    void End(pid_t pid);

    std::string m_display;
    std::vector<pid_t> m_children;
    pid_t m_compositor = 0;
    pid_t m_tray = 0;
};

// The session that UiTestMain starts for the whole test program.
XvfbSession& UiSession();
