#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "NormalModeFixture.h"
#include "app/FileVersion.h"
#include "install/InstallLayout.h"
#include "support/DesktopEntryReader.h"
#include "support/TempHome.h"
#include "support/Wait.h"

namespace fs = std::filesystem;

namespace {

using namespace normal_mode;

// A desktop entry's desktop-file ID: its path below the menu's folder, "/" read as "-".
std::string DesktopFileId(const fs::path& entry, const fs::path& applications) {
    std::string id = entry.lexically_relative(applications).string();
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

// The program of the installed package, which TOLVIN_INSTALLED_PROGRAM names
// (scripts/test-package sets it), as a player starts it: from its folder of programs, not
// writable by the player, with the package's files below the same prefix.
class InstalledProgram : public NormalMode {
protected:
    void SetUp() override {
        const char* program = std::getenv("TOLVIN_INSTALLED_PROGRAM");
        if (program == nullptr || *program == '\0') GTEST_SKIP() << "TOLVIN_INSTALLED_PROGRAM is not set";
        m_program = program;
        m_share = fs::path(m_program).parent_path().parent_path() / "share";
    }

    std::string m_program;
    fs::path m_share;
};

TEST_F(InstalledProgram, InstallsItselfForThePlayerAndRunsTheLoginToTheGameAndTheConfirmedExit) {
    ASSERT_TRUE(StartClient(m_program)) << stage << "\n" << client->Output();
    ASSERT_TRUE(LogIn()) << stage << "\n" << client->Output();
    ASSERT_TRUE(WaitUntil([&] { return portal->CountRequests("/game/game.js") >= 1; }, kDeadline))
        << client->Output();
    ASSERT_TRUE(CloseByKeys(frameWindow));
    ASSERT_TRUE(Confirm()) << "no confirmation";
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();

    // The first start copied the program into the player's folders, with its version record.
    const InstallLayout layout = MakeInstallLayout(CurrentBaseFolders());
    const std::string installed = InstalledExePath(layout, m_program);
    EXPECT_EQ(GetFileVersionString(installed), GetFileVersionString(m_program));
    EXPECT_NE(GetFileVersionString(m_program), kNoVersionText);

    // The player's menu entry takes the package's place in the menu: both have one ID.
    const fs::path userEntry = fs::path(layout.menuGroup) / layout.menuEntryName;
    ASSERT_TRUE(fs::exists(userEntry));
    const fs::path systemEntry = m_share / "applications" / DesktopFileId(userEntry, layout.programsFolder);
    ASSERT_TRUE(fs::exists(systemEntry)) << systemEntry;
    EXPECT_EQ(DesktopEntryValue(systemEntry, "Name"), DesktopEntryValue(userEntry, "Name"));
    EXPECT_EQ(DesktopEntryValue(systemEntry, "StartupWMClass"),
              DesktopEntryValue(userEntry, "StartupWMClass"));
    const std::string icon = DesktopEntryValue(systemEntry, "Icon");
    EXPECT_TRUE(fs::exists(m_share / "icons/hicolor/48x48/apps" / (icon + ".png"))) << icon;
}

}  // namespace
