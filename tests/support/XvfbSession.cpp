#include "support/XvfbSession.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "support/Wait.h"

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);

}  // namespace

ChildProcess* XvfbSession::Spawn(const std::vector<std::string>& argv, int inherited) {
    auto child = std::make_unique<ChildProcess>(argv, std::vector<std::string>{},
                                                ChildProcess::OutputTo::Nowhere, inherited);
    if (!child->Started()) return nullptr;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

bool XvfbSession::Start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const char* screen = std::getenv("TOLVIN_XVFB_SCREEN");
    // Xvfb writes the display number it took to the inherited descriptor when ready.
    ChildProcess* xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                screen != nullptr ? screen : "1600x900x24", "-nolisten", "tcp", "-noreset"},
                               fds[1]);
    close(fds[1]);
    std::string number;
    bool ended = false;
    WaitUntil(
        [&] {
            pollfd p{fds[0], POLLIN, 0};
            char c = 0;
            while (!ended && poll(&p, 1, 0) > 0) {
                ended = read(fds[0], &c, 1) != 1 || c == '\n';
                if (!ended) number += c;
            }
            return ended || xvfb == nullptr || !xvfb->Running();
        },
        kStartDeadline);
    close(fds[0]);
    if (!ended || number.empty()) return false;
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");

    // openbox owns WM_S0 before it handles windows: a window mapped in between can stay
    // unmapped for good (openbox 3.6 reads its MapRequest and then waits for further
    // events). Its startup command runs once it handles them.
    std::filesystem::path ready = std::filesystem::temp_directory_path() /
                                  ("tolvin-openbox-" + std::to_string(getpid()) + "-" + number);
    std::filesystem::remove(ready);
    if (Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.string()}) == nullptr) return false;
    bool started = WaitUntil([&] { return std::filesystem::exists(ready); }, kStartDeadline);
    std::filesystem::remove(ready);
    return started && WaitForSelectionOwner("WM_S0");
}

bool XvfbSession::StartCompositor() {
    if (m_compositor != nullptr) return true;
    // picom, not xcompmgr: under xcompmgr a shaped window's frame often kept its unshaped
    // outline, and the cut-away corners showed black.
    m_compositor = Spawn({"picom", "--backend", "xrender", "--no-vsync", "--config", "/dev/null",
                          "--shadow-radius", "0", "--no-fading-openclose"});
    return m_compositor != nullptr && WaitForSelectionOwner("_NET_WM_CM_S0");
}

bool XvfbSession::StopCompositor() {
    if (m_compositor == nullptr) return true;
    End(std::exchange(m_compositor, nullptr));
    return WaitForSelectionOwner("_NET_WM_CM_S0", false);
}

bool XvfbSession::StartTray() {
    if (m_tray != nullptr) return true;
    m_tray =
        Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"});
    return m_tray != nullptr && WaitForSelectionOwner("_NET_SYSTEM_TRAY_S0");
}

bool XvfbSession::WaitForSelectionOwner(const std::string& selection, bool owned) {
    ::Display* display = XOpenDisplay(m_display.c_str());
    if (display == nullptr) return false;
    Atom atom = XInternAtom(display, selection.c_str(), False);
    bool reached =
        WaitUntil([&] { return (XGetSelectionOwner(display, atom) != 0) == owned; }, kStartDeadline);
    XCloseDisplay(display);
    return reached;
}

void XvfbSession::End(ChildProcess* child) {
    child->Stop(std::chrono::seconds(5));
    std::erase_if(m_children, [child](const std::unique_ptr<ChildProcess>& c) { return c.get() == child; });
}

void XvfbSession::Stop() {
    // Without running the main loop meanwhile: the toolkit would see its server go and end
    // the program.
    PausedWaits paused;
    // Clients first, the server last.
    while (!m_children.empty())
        End(m_children.back().get());
    m_compositor = nullptr;
    m_tray = nullptr;
}

bool XvfbSession::Screenshot(const std::string& path) const {
    return ChildProcess::Run({"import", "-display", m_display, "-window", "root", path}, {},
                             std::chrono::seconds(20))
               .exitCode == 0;
}
