#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "NormalModeFixture.h"
#include "install/InstallLayout.h"
#include "platform/files/ShellFolders.h"
#include "support/ChildProcess.h"
#include "support/DesktopEntryReader.h"
#include "support/ScreenPixels.h"
#include "support/TrayWindows.h"
#include "support/VersionedCopy.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

using namespace normal_mode;

// The class part of a window's WM_CLASS, as xprop prints it: WM_CLASS(STRING) = "name", "Class".
std::string WindowClass(unsigned long window) {
    const std::string printed =
        ChildProcess::Run({"/usr/bin/xprop", "-id", std::to_string(window), "WM_CLASS"}, {}, 5s).output;
    const std::size_t end = printed.rfind('"');
    const std::size_t start =
        end == std::string::npos || end == 0 ? std::string::npos : printed.rfind('"', end - 1);
    return start == std::string::npos ? std::string() : printed.substr(start + 1, end - start - 1);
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

// The player's road with the desktop's tray: F5, F10, a click on the tray icon, twice. The
// frame comes back with its keys, which go on reloading and hiding it.
TEST_F(NormalMode, TheFramesKeysWorkAfterEachReturnFromTheTray) {
    ASSERT_TRUE(StartAndLogIn()) << stage << "\n" << client->Output();
    std::vector<Rect> icons;
    ASSERT_TRUE(WaitUntil([&] { return (icons = EmbeddedTrayIcons()).size() == 1; }, kDeadline));
    const int iconX = icons.front().x + icons.front().width / 2;
    const int iconY = icons.front().y + icons.front().height / 2;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int loads = portal->CountRequests(kGamePath);
        ASSERT_TRUE(PressKeys({"F5"}));
        EXPECT_TRUE(WaitUntil([&] { return portal->CountRequests(kGamePath) == loads + 1; }, kDeadline));
        ASSERT_TRUE(PressKeys({"F10"}));
        ASSERT_TRUE(WaitUntil([&] { return !ViewableRect(frameWindow); }, kDeadline)) << "F10 left it shown";
        ASSERT_TRUE(ClickAt(iconX, iconY));
        ASSERT_TRUE(WaitUntil([&] { return ViewableRect(frameWindow).has_value(); }, kDeadline));
        EXPECT_TRUE(
            WaitUntil([] { return KeyGrabbed("F5") && KeyGrabbed("F10") && KeyGrabbed("F11"); }, kDeadline))
            << "the frame is back without its keys";
    }
}

// The runs of the login's windows end, and the client with them: no game, no tray icon,
// and in the sanitized tree no report of the windows and web views left behind.
TEST_F(NormalMode, AConfirmedExitAtTheLoginEndsTheClientWithZero) {
    ASSERT_TRUE(StartClient()) << stage << "\n" << client->Output();
    ASSERT_TRUE(WaitUntil([&] { return portal->CountRequests(kReadyLoginPage) >= 1; }, kDeadline));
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
    int loginPages = portal->CountRequests(kReadyLoginPage);
    ASSERT_TRUE(SwitchServer()) << "no confirmation";
    EXPECT_TRUE(WaitUntil([&] { return !ViewableRect(frameWindow); }, kDeadline));
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();

    // The new client's login shell asks for the login page again.
    EXPECT_TRUE(WaitUntil([&] { return portal->CountRequests(kReadyLoginPage) > loginPages; }, kDeadline));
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
