/*
 * Runs the installed program with `-u`, presses one key in its confirmation box and checks what is
 * left on disk. SetUp installs first, so both tests start from an existing installation, and
 * Answer waits for the process it started to exit with 0. Escape must leave the set of paths
 * unchanged, while Return must remove the install but keep the copy and the machine entry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "install/FirstStartInstall.h"
#include "platform/files/ShellFolders.h"
#include "support/ChildProcess.h"
#include "support/InstallFixture.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Every file of the user's folders that an install or uninstall touches.
std::set<std::string> UserFiles() {
    std::set<std::string> names;
    for (const std::string& folder :
         {UserDataFolder(), UserConfigFolder(), DesktopFolder(), MachineEntryFolder()}) {
        // With the error code, a folder that does not exist gives an empty range instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error))
            names.insert(entry.path().string());
    }
    return names;
}

// The installed program started as its uninstall entry starts it, answered with `key`
// in its real confirmation box once the box is on the screen.
class UninstallConfirmation : public InstallFixture {
protected:
    void SetUp() override {
        InstallFixture::SetUp();
        RunFirstStartInstall(InstallSource{Program("download", "1.0.0.1"), "1"});
        ASSERT_TRUE(fs::exists(Installed()));
    }

    void Answer(const char* key) {
        ChildProcess confirm({Installed(), "-u"});
        ASSERT_TRUE(confirm.Started());
        std::string window;
        ASSERT_TRUE(WaitUntil(
            [&] {
                ProcessResult found = ChildProcess::Run(
                    {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(confirm.Pid())},
                    {}, 5s);
                // The search prints one window id per line and the first is taken: "123\n456\n"
                // gives "123". Without a newline, `find` returns npos and the whole output is
                // kept.
                window = found.output.substr(0, found.output.find('\n'));
                return found.exitCode == 0 && !window.empty();
            },
            20s))
            << confirm.Output();
        // `--sync` waits until the box is active, so the key is pressed only after that.
        ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
        ASSERT_TRUE(PressKeys({key}));
        EXPECT_EQ(confirm.WaitForExit(20s), 0) << confirm.Output();
    }
};

TEST_F(UninstallConfirmation, EscapeChangesNothingAndStartsNothing) {
    const std::set<std::string> before = UserFiles();
    Answer("Escape");
    EXPECT_EQ(UserFiles(), before);
    EXPECT_FALSE(fs::exists(m_layout.uninstallCopy));
}

TEST_F(UninstallConfirmation, EnterUninstallsThroughTheCopy) {
    Answer("Return");
    // The removal is polled because it may still be running after the process that Answer waited
    // for has ended.
    EXPECT_TRUE(WaitUntil(
        [&] { return !fs::exists(m_layout.installRoot) && !fs::exists(m_layout.profileFolder); }, 20s));
    for (const std::string& gone : {DesktopEntry(), MenuEntry(), UninstallEntry(), m_layout.menuOuterGroup})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_TRUE(fs::exists(m_layout.uninstallCopy));
    EXPECT_TRUE(fs::exists(m_layout.machineEntry));
}

}  // namespace
