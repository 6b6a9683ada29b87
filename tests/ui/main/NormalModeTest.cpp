#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DemoPortal.h"
#include "app/InstallLayout.h"
#include "platform/ShellFolders.h"
#include "platform/Toolkit.h"
#include "support/ChildProcess.h"
#include "support/DesktopEntryReader.h"
#include "support/ScreenPixels.h"
#include "support/TrayWindows.h"
#include "support/VersionedCopy.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"
#include "uikit/MessageBoxLayout.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 40s;
constexpr Rect kScreen{0, 0, 1600, 900};
// The login form and, inside it, the login page's submit button (the demo portal's page).
constexpr Size kLoginForm{1476, 684};
constexpr Point kSubmitInForm{458 + 309, 212 + 335};
const std::string kLoginPage = "/client/gamecode/tolvin/";
constexpr const char* kXdotool = "/usr/bin/xdotool";
const std::string kGamePath = "/play_gamecode?server=1&gamecode=tolvin";

// The class part of a window's WM_CLASS, as xprop prints it: WM_CLASS(STRING) = "name", "Class".
std::string WindowClass(unsigned long window) {
    const std::string printed =
        ChildProcess::Run({"/usr/bin/xprop", "-id", std::to_string(window), "WM_CLASS"}, {}, 5s).output;
    const std::size_t end = printed.rfind('"');
    const std::size_t start =
        end == std::string::npos || end == 0 ? std::string::npos : printed.rfind('"', end - 1);
    return start == std::string::npos ? std::string() : printed.substr(start + 1, end - start - 1);
}

// The viewable windows of process `pid`, with their places.
std::vector<std::pair<unsigned long, Rect>> WindowsOf(pid_t pid) {
    ProcessResult found =
        ChildProcess::Run({kXdotool, "search", "--onlyvisible", "--pid", std::to_string(pid)}, {}, 5s);
    std::vector<std::pair<unsigned long, Rect>> windows;
    std::istringstream lines(found.output);
    unsigned long id = 0;
    while (lines >> id)
        if (std::optional<Rect> place = ViewableRect(id)) windows.emplace_back(id, *place);
    return windows;
}

struct PlacedWindow {
    unsigned long id;
    Rect place;
};

std::optional<PlacedWindow> WindowWithSize(pid_t pid, Size size) {
    for (const auto& [id, place] : WindowsOf(pid))
        if (place.width == size.width && place.height == size.height) return PlacedWindow{id, place};
    return std::nullopt;
}

std::optional<Rect> WindowOfSize(pid_t pid, Size size) {
    std::optional<PlacedWindow> window = WindowWithSize(pid, size);
    return window ? std::optional<Rect>(window->place) : std::nullopt;
}

// The processes that run the program file at `path`.
std::vector<pid_t> ProcessesOf(const std::string& path) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path() / "exe", ignored) == path)
            found.push_back(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
    }
    return found;
}

// A client that a client started itself is no child of the test: this ends every process
// that runs the program file at `path` when it goes, however the test went.
class EndsProgramsOf {
public:
    explicit EndsProgramsOf(std::string path) : m_path(std::move(path)) {}
    ~EndsProgramsOf() {
        for (pid_t pid : ProcessesOf(m_path))
            kill(pid, SIGTERM);
        WaitUntil([&] { return ProcessesOf(m_path).empty(); }, kDeadline);
    }
    EndsProgramsOf(const EndsProgramsOf&) = delete;
    EndsProgramsOf& operator=(const EndsProgramsOf&) = delete;

private:
    std::string m_path;
};

// The normal mode as a player starts it: the client program on the demo portal, in the
// temporary home of the tests.
class NormalMode : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(UiSession().StartTray());
        ASSERT_TRUE(InitToolkit());
        portal = new DemoPortal(TOLVIN_DEMO_SITE);
        ASSERT_TRUE(portal->Start());
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
    }

    // Starts the client `program`; true once its login form shows.
    bool StartClient(const std::string& program = TOLVIN_EXE) {
        client = std::make_unique<ChildProcess>(
            std::vector<std::string>{program},
            std::vector<std::string>{"TOLVIN_LOGIN_URL=" + portal->Url(kLoginPage)});
        if (!WaitUntil([&] { return (form = WindowWithSize(client->Pid(), kLoginForm)).has_value(); },
                       kDeadline)) {
            stage = "no login form; " + ClientWindows();
            return false;
        }
        return true;
    }

    // Starts the client and logs in; true once the game runs in the maximised frame.
    bool StartAndLogIn(const std::string& program = TOLVIN_EXE) {
        if (!StartClient(program)) return false;
        const Rect place = form->place;
        // The page shows once loaded; until then a click on its place does nothing.
        int before = portal->CountRequests(kGamePath);
        if (!WaitUntil(
                [&] {
                    return ClickAt(place.x + kSubmitInForm.x, place.y + kSubmitInForm.y) &&
                           WaitUntil([&] { return portal->CountRequests(kGamePath) > before; }, 2s);
                },
                kDeadline)) {
            stage = "the login never led to the game; " + ClientWindows();
            return false;
        }
        stage = "no maximised frame";
        return WaitUntil(
            [&] {
                std::optional<PlacedWindow> found =
                    WindowWithSize(client->Pid(), {kScreen.width, kScreen.height});
                if (!found) return false;
                frame = found->place;
                frameWindow = found->id;
                return true;
            },
            kDeadline);
    }

    // What a failed start leaves on the screen.
    std::string ClientWindows() const {
        std::string text = "windows:";
        for (const auto& [id, place] : WindowsOf(client->Pid()))
            text += " " + std::to_string(place.width) + "x" + std::to_string(place.height) + "+" +
                    std::to_string(place.x) + "+" + std::to_string(place.y);
        return text + (client->Running() ? " (running)" : " (ended)");
    }

    // Waits for the confirmation box and clicks its OK button.
    bool Confirm() {
        std::optional<Rect> box;
        if (!WaitUntil([&] { return (box = WindowOfSize(client->Pid(), message_box::kSize)).has_value(); },
                       kDeadline))
            return false;
        const Rect ok = message_box::kButtons[0].rect;
        return ClickAt(box->x + ok.x + ok.width / 2, box->y + ok.y + ok.height / 2);
    }

    // Clicks the caption's switch-server button, once the frame takes clicks, and confirms.
    bool SwitchServer() {
        return WaitUntil(
                   [&] {
                       return ClickAt(frame->Right() - 522 + 29, frame->y + 3 + 12) &&
                              WaitUntil(
                                  [&] { return WindowOfSize(client->Pid(), message_box::kSize).has_value(); },
                                  2s);
                   },
                   kDeadline) &&
               Confirm();
    }

    static unsigned long FocusedWindow() {
        return std::strtoul(ChildProcess::Run({kXdotool, "getwindowfocus"}, {}, 5s).output.c_str(), nullptr,
                            10);
    }

    // Alt+F4 goes to the active window: `window`, once the window manager has made it so. A
    // busy window manager may answer the request only at a later one.
    bool CloseByKeys(unsigned long window) {
        return WaitUntil(
                   [&] {
                       return FocusedWindow() == window ||
                              (Xdotool({"windowactivate", "--sync", std::to_string(window)}) &&
                               FocusedWindow() == window);
                   },
                   kDeadline) &&
               PressKeys({"alt+F4"});
    }

    static DemoPortal* portal;
    std::unique_ptr<ChildProcess> client;
    std::optional<PlacedWindow> form;
    std::optional<Rect> frame;
    unsigned long frameWindow = 0;
    // How far StartAndLogIn got.
    std::string stage;
};

DemoPortal* NormalMode::portal = nullptr;

TEST_F(NormalMode, TheLoginLeadsToTheGameInTheFrameAndAnExitEndsTheClientWithItsTrayIcon) {
    ASSERT_TRUE(StartAndLogIn()) << stage << "\n" << client->Output();
    // The login's navigation to the game was cancelled there: only the frame asked for it.
    EXPECT_EQ(portal->CountRequests(kGamePath), 1);
    EXPECT_FALSE(WindowOfSize(client->Pid(), kLoginForm));
    // Docks tie the frame to the launchers that the installation made by its class.
    const std::string windowClass = WindowClass(frameWindow);
    EXPECT_NE(windowClass, "");
    for (const std::string& entry : {UserDataFolder() + "/applications/青梧网/砚屿/《砚屿》.desktop",
                                     DesktopFolder() + "/青梧网《砚屿》.desktop"})
        EXPECT_EQ(DesktopEntryValue(entry, "StartupWMClass"), windowClass) << entry;
    ASSERT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().size() == 1; }, kDeadline));

    ASSERT_TRUE(CloseByKeys(frameWindow));
    ASSERT_TRUE(Confirm()) << "no confirmation";
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();
    EXPECT_TRUE(EmbeddedTrayIcons().empty());
}

// The runs of the login's windows end, and the client with them: no game, no tray icon,
// and in the sanitized tree no report of the windows and web views left behind.
TEST_F(NormalMode, AConfirmedExitAtTheLoginEndsTheClientWithZero) {
    ASSERT_TRUE(StartClient()) << stage << "\n" << client->Output();
    ASSERT_TRUE(WaitUntil([&] { return portal->CountRequests(kLoginPage) >= 1; }, kDeadline));
    ASSERT_TRUE(CloseByKeys(form->id));
    ASSERT_TRUE(Confirm()) << "no confirmation";
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();
    EXPECT_EQ(portal->CountRequests(kGamePath), 0);
    EXPECT_TRUE(EmbeddedTrayIcons().empty());
}

// The switch-server button; the close button restarts the same way, but the test's tray sits
// over it at the screen's top right.
TEST_F(NormalMode, SwitchingServerHidesTheGameAndStartsAFreshClientAtItsLogin) {
    ASSERT_TRUE(StartAndLogIn()) << stage << "\n" << client->Output();
    int loginPages = portal->CountRequests(kLoginPage);
    ASSERT_TRUE(SwitchServer()) << "no confirmation";
    EXPECT_TRUE(WaitUntil([&] { return !ViewableRect(frameWindow); }, kDeadline));
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();

    // The new client's login shell asks for the login page again.
    EXPECT_TRUE(WaitUntil([&] { return portal->CountRequests(kLoginPage) > loginPages; }, kDeadline));
    ProcessResult found = ChildProcess::Run(
        {kXdotool, "search", "--sync", "--onlyvisible", "--name", "《砚屿》微端"}, {}, kDeadline);
    std::istringstream ids(found.output);
    unsigned long window = 0;
    ASSERT_TRUE(ids >> window) << found.output;
    ProcessResult pid = ChildProcess::Run({kXdotool, "getwindowpid", std::to_string(window)}, {}, 5s);
    pid_t fresh = std::atoi(pid.output.c_str());
    EXPECT_GT(fresh, 0);
    EXPECT_NE(fresh, client->Pid());
    if (fresh > 0) kill(fresh, SIGTERM);
}

// An update puts a new file in the installed program's place while the client runs from
// it; the client restarts all the same, from the installed program.
TEST_F(NormalMode, AClientWhoseProgramFileWasReplacedRestartsTheInstalledProgram) {
    const std::string installed = InstalledExePath(MakeInstallLayout(CurrentBaseFolders()), "tolvin");
    EndsProgramsOf restarted(installed);
    ASSERT_NE(CopyWithVersion(TOLVIN_EXE, installed, "1.0.0.1"), "");
    ASSERT_TRUE(StartAndLogIn(installed)) << stage << "\n" << client->Output();

    const std::string update = installed + ".new";
    ASSERT_NE(CopyWithVersion(TOLVIN_EXE, update, "1.0.0.2"), "");
    std::filesystem::rename(update, installed);
    ASSERT_TRUE(SwitchServer()) << "no confirmation";
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();
    EXPECT_TRUE(WaitUntil([&] { return !ProcessesOf(installed).empty(); }, kDeadline))
        << "no client runs " << installed;
}

}  // namespace
