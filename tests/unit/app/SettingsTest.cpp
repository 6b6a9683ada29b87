/*
 * Checks where the settings file lives and how values are read from it and written to it. The
 * tests work in one data folder whose path is kept after the first call; a test that writes must
 * make the res folder first, and TearDown removes the whole data folder so that nothing reaches
 * the next test. The SettingsFile cases start from a given file, write one key, and compare the
 * entire file afterwards.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "support/TempHome.h"

namespace {

class Settings : public ::testing::Test {
protected:
    void TearDown() override { RemoveTree(GetDataFolder()); }
    static void MakeResFolder() { std::filesystem::create_directories(GetDataFolder() + "res"); }
};

TEST_F(Settings, DataFolderIsBelowXdgDataHomeAndCached) {
    std::string expected = TempHomeFolder() + "/.local/share/qingw/tolvin/";
    EXPECT_EQ(GetDataFolder(), expected);
    setenv("XDG_DATA_HOME", "/elsewhere", 1);
    EXPECT_EQ(GetDataFolder(), expected) << "the first answer is kept";
    // Unlike GetDataFolder, this one follows the changed environment.
    EXPECT_EQ(GetAppDataFolder(), "/elsewhere");
    // The environment belongs to the whole process, so it is put back for the tests that run after
    // this one.
    setenv("XDG_DATA_HOME", (TempHomeFolder() + "/.local/share").c_str(), 1);
}

TEST_F(Settings, FrameworkProfileIsBelowXdgConfigHome) {
    EXPECT_EQ(GetAppProfilePath("qingwtolvin", "tolvin"),
              TempHomeFolder() + "/.config/qingwtolvin/tolvin.ini");
}

TEST_F(Settings, SettingsPathKeepsTheDoubledSlash) {
    // The system treats a doubled slash as one, so this is the same file as the
    // "res/systemset.ini" that the symlink case creates.
    EXPECT_EQ(GetSettingsFilePath(), GetDataFolder() + "res//systemset.ini");
}

TEST_F(Settings, DefaultsBeforeAnyFileExists) {
    EXPECT_EQ(ReadSetting("Start", "firststart", "0"), "0");
    EXPECT_EQ(ReadSetting("Info", "rem", "1"), "1");
    EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "-1");
}

TEST_F(Settings, WritesFailQuietlyWithoutTheResFolder) {
    EXPECT_FALSE(WriteSetting("Setting", "start", "1001"));
    EXPECT_FALSE(std::filesystem::exists(GetDataFolder())) << "no folder is ever created";
    EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "-1");
}

TEST_F(Settings, WrittenValuesReadBackAndLongOnesAreCut) {
    MakeResFolder();
    ASSERT_TRUE(WriteSetting("Setting", "start", "1001"));
    ASSERT_TRUE(WriteSetting("Start", "firststart", "0"));
    EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "1001");
    EXPECT_EQ(ReadSetting("Start", "firststart", "1"), "0");
    // Sections stand in the order they were first written, with CRLF line ends and no blank line
    // between them.
    EXPECT_EQ(ReadTextFile(GetSettingsFilePath()), "[Setting]\r\nstart=1001\r\n[Start]\r\nfirststart=0\r\n");
    ASSERT_TRUE(WriteSetting("Info", "code", std::string(300, 'c')));
    // 300 characters go in and 259 come back: a long value is cut, not refused. Only the value
    // read is checked, not what the file holds.
    EXPECT_EQ(ReadSetting("Info", "code", ""), std::string(259, 'c'));
}

// A systemset.ini the user has handled in some way, then one write of Setting/start.
struct SettingsFileCase {
    const char* name;
    std::string before;
    enum { Plain, ReadOnly, LinkedFromDotfiles } how;
    const char* remRead;    // Info/rem as read, before and after the write
    const char* startRead;  // Setting/start before the write
    bool written;
    std::string after;
};

// Settings already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SettingsFile : public Settings, public ::testing::WithParamInterface<SettingsFileCase> {};

TEST_P(SettingsFile, ReadsAndWritesLikeTheProfileFunctions) {
    const SettingsFileCase& c = GetParam();
    MakeResFolder();
    std::string file = GetSettingsFilePath();
    if (c.how == SettingsFileCase::LinkedFromDotfiles) {
        file = TempHomeFolder() + "/dotfiles/systemset.ini";
        std::filesystem::create_directories(TempHomeFolder() + "/dotfiles");
        // The link is made before its target exists. From here `file` names the target, so the
        // later comparison shows whether the write went through the link.
        std::filesystem::create_symlink(file, GetDataFolder() + "res/systemset.ini");
    }
    WriteTextFile(file, c.before);
    // Done after the content is written, since the mode takes away the write permission.
    if (c.how == SettingsFileCase::ReadOnly) chmod(file.c_str(), 0444);

    EXPECT_EQ(ReadSetting("Info", "rem", "none"), c.remRead);
    EXPECT_EQ(ReadSetting("Setting", "start", "-1"), c.startRead);
    EXPECT_EQ(WriteSetting("Setting", "start", "1001"), c.written);
    // A refused write must leave the earlier value readable, not just return false.
    EXPECT_EQ(ReadSetting("Setting", "start", "-1"), c.written ? "1001" : c.startRead);
    EXPECT_EQ(ReadSetting("Info", "rem", "none"), c.remRead);
    EXPECT_EQ(ReadTextFile(file), c.after);
    if (c.how == SettingsFileCase::LinkedFromDotfiles) {
        // Replacing the file by renaming a new one over it would leave a plain file here and cut
        // the user's link.
        EXPECT_TRUE(std::filesystem::is_symlink(GetDataFolder() + "res/systemset.ini"));
    }
    // This folder lies outside the data folder, which is all that TearDown removes.
    RemoveTree(TempHomeFolder() + "/dotfiles");
}

const std::string kShortFile = "[Info]\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\n";
const std::string kShortFileWritten = "[Info]\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\nstart=1001\r\n";

// Only the first section of a name counts: with a second [Setting] holding start=7, the read still
// gives the default, and the new key goes to the end of the first [Setting]. Quotes around a value
// are dropped on reading but stay in the file until that key is written, so start='3' reads as 3
// and becomes start=1001. A section that is missing is added at the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(
        SettingsFileCase{"Plain", kShortFile, SettingsFileCase::Plain, "1", "-1", true, kShortFileWritten},
        SettingsFileCase{"ReadOnly", kShortFile, SettingsFileCase::ReadOnly, "1", "-1", false, kShortFile},
        SettingsFileCase{"Symlinked", kShortFile, SettingsFileCase::LinkedFromDotfiles, "1", "-1", true,
                         kShortFileWritten},
        SettingsFileCase{"SecondCopyOfASection", kShortFile + "[Info]\r\nrem=0\r\n[Setting]\r\nstart=7\r\n",
                         SettingsFileCase::Plain, "1", "-1", true,
                         kShortFileWritten + "[Info]\r\nrem=0\r\n[Setting]\r\nstart=7\r\n"},
        SettingsFileCase{"SingleQuotes", "[Info]\r\nrem='1'\r\n[Setting]\r\nstart='3'\r\n",
                         SettingsFileCase::Plain, "1", "3", true,
                         "[Info]\r\nrem='1'\r\n[Setting]\r\nstart=1001\r\n"},
        SettingsFileCase{"DoubleQuotes", "[Info]\r\nrem=\"1\"\r\n", SettingsFileCase::Plain, "1", "-1", true,
                         "[Info]\r\nrem=\"1\"\r\n[Setting]\r\nstart=1001\r\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
