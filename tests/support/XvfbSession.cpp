#include "support/XvfbSession.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "support/Process.h"
#include "support/Wait.h"

extern char** environ;

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);

bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// The full path of `name` along $PATH, looked up before forking.
std::string FindInPath(const std::string& name) {
    const char* path = getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

pid_t XvfbSession::Spawn(const std::vector<std::string>& argv) {
    std::string program = FindInPath(argv[0]);
    if (program.empty()) return -1;
    CStringArray args(argv);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The server and its clients end with the test program, even when it crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execve(program.c_str(), args.data(), environ);
        _exit(127);
    }
    m_children.push_back(pid);
    return pid;
}

bool XvfbSession::Start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // Xvfb writes the display number it took to the inherited descriptor when ready.
    int inherited = fcntl(fds[1], F_DUPFD, 10);
    pid_t xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(inherited), "-screen", "0", "1600x900x24",
                        "-nolisten", "tcp", "-noreset"});
    close(inherited);
    close(fds[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    while (xvfb > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");

    // openbox owns WM_S0 before it handles windows: a window mapped in between can stay
    // unmapped for good (openbox 3.6 reads its MapRequest and then waits for further
    // events). Its startup command runs once it handles them.
    std::filesystem::path ready = std::filesystem::temp_directory_path() /
                                  ("tolvin-openbox-" + std::to_string(getpid()) + "-" + number);
    std::filesystem::remove(ready);
    if (Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.string()}) < 0) return false;
    bool started = WaitUntil([&] { return std::filesystem::exists(ready); }, kStartDeadline);
    std::filesystem::remove(ready);
    return started && WaitForSelectionOwner("WM_S0");
}

bool XvfbSession::StartCompositor() {
    if (m_compositor > 0) return true;
    // picom, not xcompmgr: under xcompmgr a shaped window's frame often kept its unshaped
    // outline, and the cut-away corners showed black.
    m_compositor = Spawn({"picom", "--backend", "xrender", "--no-vsync", "--config", "/dev/null",
                          "--shadow-radius", "0", "--no-fading-openclose"});
    return m_compositor > 0 && WaitForSelectionOwner("_NET_WM_CM_S0");
}

bool XvfbSession::StopCompositor() {
    if (m_compositor <= 0) return true;
    End(std::exchange(m_compositor, 0));
    return WaitForSelectionOwner("_NET_WM_CM_S0", false);
}

bool XvfbSession::StartTray() {
    if (m_tray > 0) return true;
    m_tray =
        Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"});
    return m_tray > 0 && WaitForSelectionOwner("_NET_SYSTEM_TRAY_S0");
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

void XvfbSession::End(pid_t pid) {
    kill(pid, SIGTERM);
    if (!WaitUntil([pid] { return Exited(pid); }, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::erase(m_children, pid);
}

void XvfbSession::Stop() {
    // Clients first, the server last.
    while (!m_children.empty())
        End(m_children.back());
    m_compositor = 0;
    m_tray = 0;
}

bool XvfbSession::Screenshot(const std::string& path) const {
    return RunProcess({"/usr/bin/import", "-display", m_display, "-window", "root", path}, {},
                      std::chrono::seconds(20))
               .exitCode == 0;
}
