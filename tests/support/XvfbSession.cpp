/*
 * Runs Xvfb, openbox and the optional helpers as child processes, and takes each for ready by a
 * sign it gives: a line on a pipe, a file it creates or a selection it owns. Start comes first,
 * since it sets the display that the helpers and the selection waits use. m_children owns the
 * processes in start order, while m_compositor, m_tray and m_bus only point into it and are
 * cleared when their process ends.
 */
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
#include <fstream>
#include <utility>

#include "support/Wait.h"

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);

}  // namespace

// The returned pointer holds until End removes the child: the vector keeps unique_ptrs, so its
// growth moves those and not the processes. Null means that the program did not start and nothing
// was added.
ChildProcess* XvfbSession::Spawn(const std::vector<std::string>& argv, int inherited) {
    auto child = std::make_unique<ChildProcess>(argv, std::vector<std::string>{},
                                                ChildProcess::OutputTo::Nowhere, inherited);
    if (!child->Started()) return nullptr;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

std::string XvfbSession::ReadLine(int fd, ChildProcess* writer) {
    std::string line;
    bool ended = false;
    WaitUntil(
        [&] {
            pollfd p{fd, POLLIN, 0};
            char c = 0;
            // A poll without timeout keeps read from blocking, so the deadline still counts while
            // the writer is silent. Reading single bytes leaves whatever follows the newline in
            // the pipe. A closed pipe ends the line too, so a writer that exits silently yields an
            // empty string.
            while (!ended && poll(&p, 1, 0) > 0) {
                ended = read(fd, &c, 1) != 1 || c == '\n';
                if (!ended) line += c;
            }
            return ended || writer == nullptr || !writer->Running();
        },
        kStartDeadline);
    return ended ? line : std::string();
}

bool XvfbSession::Start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const char* screen = std::getenv("TOLVIN_XVFB_SCREEN");
    // Xvfb writes the display number it took to the inherited descriptor when ready.
    ChildProcess* xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                screen != nullptr ? screen : "1600x900x24", "-nolisten", "tcp", "-noreset"},
                               fds[1]);
    // Our copy of the write end has to go: the pipe reports its end only once every copy is
    // closed, and that is how ReadLine learns that Xvfb died.
    close(fds[1]);
    std::string number = ReadLine(fds[0], xvfb);
    close(fds[0]);
    if (number.empty()) return false;
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);
    // GTK prefers a Wayland display when this variable names one, and would pass the new X server
    // by.
    unsetenv("WAYLAND_DISPLAY");

    // openbox owns WM_S0 before it handles windows: a window mapped in between can stay
    // unmapped for good (openbox 3.6 reads its MapRequest and then waits for further
    // events). Its startup command runs once it handles them.
    std::filesystem::path ready = std::filesystem::temp_directory_path() /
                                  ("tolvin-openbox-" + std::to_string(getpid()) + "-" + number);
    // A file left by an earlier run with the same process id and display number would end the wait
    // below at once.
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
    // The member is null before End destroys the process object, so it never points at a dead one.
    End(std::exchange(m_compositor, nullptr));
    // The X server frees a selection when its owner's connection closes, which can come a little
    // after the process is gone.
    return WaitForSelectionOwner("_NET_WM_CM_S0", false);
}

bool XvfbSession::StartTray() {
    if (m_tray != nullptr) return true;
    m_tray =
        Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"});
    return m_tray != nullptr && WaitForSelectionOwner("_NET_SYSTEM_TRAY_S0");
}

bool XvfbSession::StopTray() {
    if (m_tray == nullptr) return true;
    End(std::exchange(m_tray, nullptr));
    return WaitForSelectionOwner("_NET_SYSTEM_TRAY_S0", false);
}

bool XvfbSession::StartSessionBus() {
    if (m_bus != nullptr) return true;
    // No service directories: nothing starts on demand, so the bus holds only what tests put there.
    std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("tolvin-session-bus-" + std::to_string(getpid()) + ".conf");
    {
        // The inner scope closes the file, and so flushes it, before dbus-daemon is started to
        // read it.
        std::ofstream file(config);
        file << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        if (!file) return false;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    m_bus = Spawn({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile",
                   "--print-address=" + std::to_string(fds[1])},
                  fds[1]);
    close(fds[1]);
    std::string address = ReadLine(fds[0], m_bus);
    close(fds[0]);
    // A printed address means that the configuration has been read, and after a failure nobody
    // needs it.
    std::filesystem::remove(config);
    if (address.empty()) return false;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return true;
}

// Asks over a connection of its own, so m_display must be set. An owner of 0 means that nobody
// holds the selection; with `owned` false that is the state waited for.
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
    // Erasing the entry destroys the ChildProcess, so `child` must not be used after this call.
    std::erase_if(m_children, [child](const std::unique_ptr<ChildProcess>& c) { return c.get() == child; });
}

// A second call finds the list empty and ends nothing, so the destructor may follow an explicit
// Stop.
void XvfbSession::Stop() {
    // Without running the main loop meanwhile: the toolkit would see its server go and end
    // the program.
    PausedWaits paused;
    // Clients first, the server last.
    while (!m_children.empty())
        End(m_children.back().get());
    m_compositor = nullptr;
    m_tray = nullptr;
    m_bus = nullptr;
}

bool XvfbSession::Screenshot(const std::string& path) const {
    return ChildProcess::Run({"import", "-display", m_display, "-window", "root", path}, {},
                             std::chrono::seconds(20))
               .exitCode == 0;
}
