#include "app/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
    EXPECT_EQ(GetAppDataFolder(), "/elsewhere");
    setenv("XDG_DATA_HOME", (TempHomeFolder() + "/.local/share").c_str(), 1);
}

TEST_F(Settings, FrameworkProfileIsBelowXdgConfigHome) {
    EXPECT_EQ(GetAppProfilePath("qingwtolvin", "tolvin"),
              TempHomeFolder() + "/.config/qingwtolvin/tolvin.ini");
}

TEST_F(Settings, SettingsPathKeepsTheDoubledSlash) {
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
    EXPECT_EQ(ReadTextFile(GetSettingsFilePath()), "[Setting]\r\nstart=1001\r\n[Start]\r\nfirststart=0\r\n");
    ASSERT_TRUE(WriteSetting("Info", "code", std::string(300, 'c')));
    EXPECT_EQ(ReadSetting("Info", "code", ""), std::string(259, 'c'));
}

}  // namespace
