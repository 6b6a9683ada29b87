/*
 * Checks when UnpackResources writes the settings file and the icon into an install folder's res
 * folder, and when it leaves things alone. Two conditions decide: the marker start=1001 in the
 * settings, and whether the res folder exists. The tests call it once or twice, change files in
 * between, and see from the icon whether it unpacked again.
 */
#include "install/UnpackResources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "app/Settings.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuiltinDir = TOLVIN_SOURCE_DIR "/res/builtin/";

class Unpacking : public ::testing::Test {
protected:
    // Makes the data folder, where the marker is kept, but not the install folder's res, which the
    // first call has to create.
    void SetUp() override {
        fs::create_directories(GetDataFolder() + "res");
        m_install = MakeTempFolder("install");
        m_res = m_install + "/res/";
    }
    // The marker lives in the data folder, so leaving it would make the next test's first call
    // look like a later one.
    void TearDown() override {
        RemoveTree(GetDataFolder());
        RemoveTree(m_install);
    }
    std::string m_install;
    std::string m_res;
};

TEST_F(Unpacking, FirstCallWritesBothFilesAndTheMarker) {
    UnpackResources(m_install);
    EXPECT_EQ(ReadTextFile(m_res + "systemset.ini"), ReadTextFile(kBuiltinDir + "systemset.ini"));
    EXPECT_EQ(ReadTextFile(m_res + "uninstall.ico"), ReadTextFile(kBuiltinDir + "uninstall.ico"));
    // The fallback values differ from the expected ones, so a missing key fails the check.
    EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "1001");
    EXPECT_EQ(ReadSetting("Info", "rem", "(none)"), "1") << "the settings start from the defaults";
    EXPECT_EQ(ReadSetting("Start", "firststart", "(none)"), "1");
}

TEST_F(Unpacking, LaterCallsReturnAtOnce) {
    UnpackResources(m_install);
    fs::remove(m_res + "uninstall.ico");
    WriteTextFile(m_res + "data.zip", "stale");
    // With the marker set and the res folder present, this call must not even remove the data.zip,
    // which a call that unpacks does.
    UnpackResources(m_install);
    EXPECT_FALSE(fs::exists(m_res + "uninstall.ico")) << "a deleted icon is not restored";
    EXPECT_TRUE(fs::exists(m_res + "data.zip"));
}

TEST_F(Unpacking, TheUsersSettingsFileIsNeverReplaced) {
    fs::create_directories(m_res);
    WriteTextFile(m_res + "systemset.ini", "[Setting]\r\nsoundoff=1\r\n");
    UnpackResources(m_install);
    EXPECT_EQ(ReadTextFile(m_res + "systemset.ini"), "[Setting]\r\nsoundoff=1\r\n");
    EXPECT_EQ(ReadTextFile(m_res + "uninstall.ico"), ReadTextFile(kBuiltinDir + "uninstall.ico"));
}

// An uninstall takes the res folder and leaves the settings with their marker.
TEST_F(Unpacking, AResFolderThatIsGoneIsUnpackedAgain) {
    UnpackResources(m_install);
    RemoveTree(m_res);
    // The marker still reads 1001 here, so the missing folder alone has to cause the unpacking.
    UnpackResources(m_install);
    EXPECT_EQ(ReadTextFile(m_res + "uninstall.ico"), ReadTextFile(kBuiltinDir + "uninstall.ico"));
    EXPECT_EQ(ReadTextFile(m_res + "systemset.ini"), ReadTextFile(kBuiltinDir + "systemset.ini"));
}

TEST_F(Unpacking, AStaleDataZipIsRemoved) {
    fs::create_directories(m_res);
    WriteTextFile(m_res + "data.zip", "stale");
    UnpackResources(m_install);
    EXPECT_FALSE(fs::exists(m_res + "data.zip"));
}

TEST_F(Unpacking, WithoutAPlaceForTheMarkerEveryCallUnpacksAgain) {
    RemoveTree(GetDataFolder());
    UnpackResources(m_install);
    fs::remove(m_res + "uninstall.ico");
    UnpackResources(m_install);
    EXPECT_TRUE(fs::exists(m_res + "uninstall.ico"));
    EXPECT_FALSE(fs::exists(GetDataFolder())) << "the settings folder is not ours to make";
}

// Leading spaces, a plus sign and trailing text do not matter, so "1001 and more" counts as 1001.
// Text without a leading number does not match, nor does 1000.
TEST_F(Unpacking, TheMarkerIsReadAsANumber) {
    struct Case {
        const char* marker;
        bool unpacks;
    } cases[] = {{"1001", false},  {"1001 and more", false}, {" 1001", false},
                 {"+1001", false}, {"1000", true},           {"-1", true},
                 {"", true},       {"x1001", true}};
    // The folder must exist before the loop, or its absence would cause unpacking whatever the
    // marker says.
    fs::create_directories(m_res);
    for (const Case& c : cases) {
        // Written anew for each row, because a call that unpacks sets the marker to 1001.
        ASSERT_TRUE(WriteSetting("Setting", "start", c.marker));
        fs::remove(m_res + "uninstall.ico");
        UnpackResources(m_install);
        EXPECT_EQ(fs::exists(m_res + "uninstall.ico"), c.unpacks) << c.marker;
    }
}

// The marker goes only into settings that are there or came from the defaults: alone it
// would make a settings file that never gets them.
TEST_F(Unpacking, AMissingInstallFolderUnpacksNothingAndMarksOnlyExistingSettings) {
    UnpackResources(m_install + "/not/there");
    EXPECT_FALSE(fs::exists(m_install + "/not"));
    EXPECT_FALSE(fs::exists(GetSettingsFilePath()));

    ASSERT_TRUE(WriteSetting("Setting", "soundoff", "1"));
    UnpackResources(m_install + "/not/there");
    // The marker joins the existing section, and no defaults are merged in.
    EXPECT_EQ(ReadTextFile(GetSettingsFilePath()), "[Setting]\r\nsoundoff=1\r\nstart=1001\r\n");
}

}  // namespace
