#include "support/WestonSession.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "support/Paths.h"
#include "support/ProcessStat.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/XHolders.h"

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(5);
constexpr const char* kSocket = "wayland-0";
constexpr const char* kXwayland = "/usr/bin/Xwayland";

// A process as /proc shows it: its id with its start time, so that a later process that got
// the same id is not taken for it.
struct ProcessMark {
    pid_t pid = 0;
    unsigned long long started = 0;
};

// Every process below `root`, children before grandchildren.
std::vector<ProcessMark> DescendantsOf(pid_t root) {
    std::vector<ProcessMark> found;
    std::vector<pid_t> parents{root};
    const std::vector<std::pair<pid_t, ProcessStat>> all = ListProcesses();
    for (std::size_t next = 0; next < parents.size(); ++next)
        for (const auto& [pid, stat] : all)
            if (stat.parent == parents[next]) {
                found.push_back({pid, stat.started});
                parents.push_back(pid);
            }
    return found;
}

bool StillRuns(const ProcessMark& process) {
    std::optional<ProcessStat> stat = ReadProcessStat(process.pid);
    return stat && stat->state != 'Z' && stat->started == process.started;
}

// Whether a viewable window at the top of `display` covers its whole screen.
bool ScreenCovered(Display* display) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    bool covered = false;
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    for (unsigned i = 0; i < count && !covered; ++i) {
        XWindowAttributes attributes;
        covered = XGetWindowAttributes(display, children[i], &attributes) &&
                  attributes.map_state == IsViewable && attributes.x == 0 && attributes.y == 0 &&
                  attributes.width == width && attributes.height == height;
    }
    if (children != nullptr) XFree(children);
    return covered;
}

}  // namespace

std::string WestonSession::Start() {
    const char* host = getenv("DISPLAY");
    if (host == nullptr || *host == '\0') return "no X server for weston's output ($DISPLAY is empty)";
    m_hostDisplay = host;
    if (access(kXwayland, X_OK) != 0)
        return std::string(kXwayland) + " is missing: scripts/deps installs it (package xwayland)";
    m_runtimeFolder = MakeTempFolder("weston-runtime");
    if (m_runtimeFolder.empty()) return "no runtime folder for weston";
    m_log = JoinPath(m_runtimeFolder, "weston.log");
    // No panel: weston places windows where it likes, and a panel would lie over some of them.
    const std::string config = JoinPath(m_runtimeFolder, "weston.ini");
    WriteTextFile(config, "[shell]\npanel-position=none\n");
    // weston and what it starts find their runtime folder here, not in what ChildProcess adds.
    setenv("XDG_RUNTIME_DIR", m_runtimeFolder.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    m_weston = std::make_unique<ChildProcess>(std::vector<std::string>{
        "weston", "--backend=x11-backend.so", "--use-pixman", "--fullscreen",
        "--width=" + std::to_string(Width()), "--height=" + std::to_string(Height()), "--xwayland",
        "--config=" + config, std::string("--socket=") + kSocket, "--log=" + m_log});
    if (!m_weston->Started()) return "weston is missing: scripts/deps installs it (package weston)";

    if (!WaitUntil([&] { return !ListeningDisplay().empty() || !m_weston->Running(); }, kStartDeadline) ||
        ListeningDisplay().empty())
        return "weston did not start Xwayland's display; its log:\n" + ReadTextFile(m_log) +
               m_weston->Output();
    m_xDisplay = ListeningDisplay();

    // The first connection starts Xwayland; its window manager, inside weston, comes after.
    DisplayHolder xwayland;
    WaitUntil([&] { return (xwayland.reset(XOpenDisplay(m_xDisplay.c_str())), xwayland != nullptr); },
              kStartDeadline);
    if (xwayland == nullptr)
        return "Xwayland on " + m_xDisplay + " did not answer; weston's log:\n" + ReadTextFile(m_log);
    Atom manager = XInternAtom(xwayland.get(), "WM_S0", False);
    if (!WaitUntil([&] { return XGetSelectionOwner(xwayland.get(), manager) != 0; }, kStartDeadline))
        return "weston's X window manager did not start on " + m_xDisplay;

    // Input reaches weston once its output covers the screen it is given by.
    DisplayHolder output(XOpenDisplay(m_hostDisplay.c_str()));
    if (output == nullptr || !WaitUntil([&] { return ScreenCovered(output.get()); }, kStartDeadline))
        return "weston's output did not cover the screen of " + m_hostDisplay;

    setenv("DISPLAY", m_xDisplay.c_str(), 1);
    setenv("WAYLAND_DISPLAY", kSocket, 1);
    setenv("XDG_SESSION_TYPE", "wayland", 1);
    return {};
}

std::string WestonSession::ListeningDisplay() const {
    const std::string text = ReadTextFile(m_log);
    const std::string mark = "xserver listening on display ";
    std::size_t at = text.find(mark);
    if (at == std::string::npos) return {};
    std::size_t start = at + mark.size();
    std::size_t end = text.find_first_of(" \n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void WestonSession::Stop() {
    if (m_weston == nullptr) return;
    // weston ends what it started as it ends; what is left after it is ended here.
    std::vector<ProcessMark> started = DescendantsOf(m_weston->Pid());
    m_weston->Stop(kStopGrace);
    m_weston.reset();
    auto left = [&] {
        for (const ProcessMark& process : started)
            if (StillRuns(process)) return true;
        return false;
    };
    if (!WaitUntil([&] { return !left(); }, kStopGrace))
        for (const ProcessMark& process : started)
            if (StillRuns(process)) kill(process.pid, SIGKILL);
    if (!m_hostDisplay.empty()) setenv("DISPLAY", m_hostDisplay.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    RemoveTree(m_runtimeFolder);
}

bool WestonSession::Input(std::vector<std::string> xdotoolArgs) const {
    // Given on the X server that weston's seat reads, not on Xwayland.
    std::vector<std::string> argv{"/usr/bin/env", "DISPLAY=" + m_hostDisplay, "/usr/bin/xdotool"};
    argv.insert(argv.end(), xdotoolArgs.begin(), xdotoolArgs.end());
    return ChildProcess::Run(argv, {}, std::chrono::seconds(10)).exitCode == 0;
}

bool WestonSession::PressKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    return Input(args);
}
