/*
 * Checks where the user's data, config, cache and desktop folders and the machine's entry folder
 * are placed, given the environment variables that steer them. Each test changes the process
 * environment, calls the folder function straight after, and compares the path. The environment is
 * shared by the whole process, so the data and desktop tests save the variables they change and
 * put them back at the end.
 */
#include "platform/files/ShellFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

struct FolderCase {
    const char* home;
    const char* dataHome;  // nullptr: unset
    const char* expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << "HOME=" << c.home << " XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)");
}

class DataFolderRules : public ::testing::TestWithParam<FolderCase> {
protected:
    // Saved and restored by the fixture, so HOME comes back even if a check ends the test early.
    void SetUp() override { m_savedHome = getenv("HOME"); }
    void TearDown() override { setenv("HOME", m_savedHome.c_str(), 1); }
    std::string m_savedHome;
};

TEST_P(DataFolderRules, FollowTheBaseDirectoryRules) {
    const FolderCase& c = GetParam();
    // A std::string cannot be built from null, so XDG_DATA_HOME has to be set before this test
    // starts.
    std::string savedData = getenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    if (c.dataHome)
        setenv("XDG_DATA_HOME", c.dataHome, 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataFolder(), c.expected);
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

// Unset, empty and relative values fall back to .local/share under the home folder. An absolute
// value wins and loses its trailing slashes, however many: /data// gives /data. A home of / must
// not give //.local/share.
INSTANTIATE_TEST_SUITE_P(Environments, DataFolderRules,
                         ::testing::Values(FolderCase{"/home/ann", nullptr, "/home/ann/.local/share"},
                                           FolderCase{"/home/ann", "", "/home/ann/.local/share"},
                                           FolderCase{"/home/ann", "relative/dir", "/home/ann/.local/share"},
                                           FolderCase{"/home/ann", "/data/", "/data"},
                                           FolderCase{"/home/ann/", "/data//", "/data"},
                                           FolderCase{"/", nullptr, "/.local/share"}));

TEST(ConfigAndCacheFolders, ComeFromTheirOwnVariables) {
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("XDG_CACHE_HOME", "/cache", 1);
    EXPECT_EQ(UserConfigFolder(), "/cfg");
    EXPECT_EQ(UserCacheFolder(), "/cache");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(UserConfigFolder(), HomeFolder() + "/.config");
    EXPECT_EQ(UserCacheFolder(), HomeFolder() + "/.cache");
}

// The harness points both into the temporary home; without the variables the desktop
// is ~/Desktop (no user-dirs.dirs names another) and the machine's entries are in /etc/xdg.
TEST(DesktopAndMachineFolders, ComeFromTheirVariablesOrTheirDefaults) {
    std::string desktop = getenv("XDG_DESKTOP_DIR");
    std::string machine = getenv("TOLVIN_MACHINE_DIR");
    EXPECT_EQ(DesktopFolder(), desktop);
    EXPECT_EQ(MachineEntryFolder(), machine);
    // The second round of calls has to see this change, so the folder functions may not keep their
    // first answer.
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("TOLVIN_MACHINE_DIR");
    EXPECT_EQ(DesktopFolder(), HomeFolder() + "/Desktop");
    EXPECT_EQ(MachineEntryFolder(), "/etc/xdg/qingwtolvin");
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    setenv("TOLVIN_MACHINE_DIR", machine.c_str(), 1);
}

// xdg-user-dirs switches the desktop off by naming the home folder; then there is none.
TEST(DesktopFolder, IsNoneWhenItIsTheHomeFolder) {
    const std::string saved = getenv("XDG_DESKTOP_DIR");
    const std::string home = HomeFolder();
    // The link lies inside the home folder and points back at it, so comparing the path text alone
    // would take it for a different folder.
    const std::string link = home + "/home-link";
    ASSERT_EQ(symlink(home.c_str(), link.c_str()), 0);
    const struct {
        std::string value;
        std::string expected;
    } cases[] = {
        {home, ""},
        {home + "/", ""},
        {link, ""},
        {home + "/Desktop", home + "/Desktop"},
        {home + "/Schreibtisch/", home + "/Schreibtisch"},
    };
    for (const auto& c : cases) {
        setenv("XDG_DESKTOP_DIR", c.value.c_str(), 1);
        EXPECT_EQ(DesktopFolder(), c.expected) << c.value;
    }
    setenv("XDG_DESKTOP_DIR", saved.c_str(), 1);
    unlink(link.c_str());
}

}  // namespace
