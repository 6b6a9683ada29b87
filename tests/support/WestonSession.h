#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

// A Wayland session for ui tests: weston with Xwayland, in a runtime folder of its own,
// drawn without a GPU. weston shows its output as a window on the test program's X server
// (its X11 backend, full screen there), which gives its seat a keyboard and a pointer: keys
// pressed there reach the programs of the session the way a player's do, through weston, and
// that X server's screen is what a player would see. (weston's headless backend has no seat:
// no window of Xwayland ever gets the keyboard there.)
//
// Start points $DISPLAY at Xwayland and sets $WAYLAND_DISPLAY, $XDG_RUNTIME_DIR and
// $XDG_SESSION_TYPE as a Wayland session does, so that programs started afterwards run in
// it. Stop ends weston and then whatever it started (Xwayland, its shell), by process id.
class WestonSession {
public:
    WestonSession() = default;
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;
    ~WestonSession() { Stop(); }

    // Empty once weston runs and its Xwayland answers with weston's window manager on it;
    // otherwise what went wrong, for the test to report.
    std::string Start();
    void Stop();

    // The size of weston's output.
    int Width() const { return 1600; }
    int Height() const { return 900; }

    // Presses and releases the keys on weston's seat, one after another ("F11", "alt+F4").
    bool PressKeys(const std::vector<std::string>& keys) const;

private:
    bool Input(std::vector<std::string> xdotoolArgs) const;
    std::string ListeningDisplay() const;

    std::string m_hostDisplay;
    std::string m_xDisplay;
    std::string m_runtimeFolder;
    std::string m_log;
    std::unique_ptr<ChildProcess> m_weston;
};
