/*
 * Runs the first-start installation against a temporary account and checks what it leaves on disk.
 * Each test makes a program file with a chosen version, starts the installation as if from that
 * path, and then looks at the installed copy, the desktop and menu entries, the machine entry, the
 * profile section, the settings and the number of reports. Many tests start it a second time,
 * because what an existing file or value does to a later start is much of what is being checked.
 * The fixture supplies the paths and the report counter.
 */
#include "install/FirstStartInstall.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/DataFolder.h"
#include "app/Settings.h"
#include "platform/files/ProfileFile.h"
#include "platform/files/ShellFolders.h"
#include "platform/files/Trash.h"
#include "support/ChildProcess.h"
#include "support/DesktopEntryReader.h"
#include "support/InstallFixture.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuiltinDir = TOLVIN_SOURCE_DIR "/res/builtin/";

bool Executable(const std::string& path) {
    struct stat info {};
    // A path that cannot be examined counts as not executable.
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

// Tells whether a path still names the same file: a new file renamed over it shows here even when
// the contents are equal.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

// The names in `folder` itself.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Validate(const std::string& entry) {
    ProcessResult r = ChildProcess::Run({"/usr/bin/desktop-file-validate", entry});
    // Empty only when the validator both succeeds and prints nothing, so warnings fail a test too.
    return r.exitCode == 0 ? r.output : "exit " + std::to_string(r.exitCode) + ": " + r.output;
}

class FirstStart : public InstallFixture {
protected:
    // The path decides whether this is a start from a download or from the installed copy; the
    // switch governs the desktop entry.
    void Install(const std::string& ownPath, const std::string& desktopSwitch = "1") {
        RunFirstStartInstall(InstallSource{ownPath, desktopSwitch});
    }
    std::string MachineValue(const char* key) const {
        // The "(none)" default keeps a missing key apart from one that is there but empty.
        return GetProfileString(m_layout.machineEntry, "青梧网《砚屿》", key, "(none)");
    }
    std::string ProfileValue(const char* key) const {
        return GetProfileString(ProfileFile(), "青梧网《砚屿》", key, "(none)");
    }
};

TEST_F(FirstStart, OnACleanAccountInstallsEverythingAndReportsOnce) {
    RemoveTree(UserDataFolder());  // not even ~/.local/share yet
    const std::string own = Program("download", "1.0.0.1");
    Install(own);

    EXPECT_TRUE(fs::is_directory(m_layout.installRoot));
    EXPECT_EQ(ReadTextFile(m_layout.installFolder + "/res/uninstall.ico"),
              ReadTextFile(kBuiltinDir + "uninstall.ico"));
    EXPECT_EQ(ReadTextFile(m_layout.installFolder + "/res/systemset.ini"),
              ReadTextFile(kBuiltinDir + "systemset.ini"));
    EXPECT_TRUE(fs::exists(m_layout.installFolder + "/res/tolvin.png")) << "the program's own icon";

    EXPECT_EQ(ReadTextFile(Installed()), ReadTextFile(own));
    EXPECT_TRUE(Executable(Installed()));

    struct Entry {
        std::string path;
        const char* name;
        const char* argument;
        // All three entries start the installed copy and differ in name, argument and icon; only
        // the uninstall entry passes -u.
        std::string icon;
    } entries[] = {
        {DesktopEntry(), "青梧网《砚屿》", "1", m_layout.installFolder + "/res/tolvin.png"},
        {MenuEntry(), "《砚屿》", "1", m_layout.installFolder + "/res/tolvin.png"},
        {UninstallEntry(), "卸载-《砚屿》", "-u", m_layout.installFolder + "/res/uninstall.ico"},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(Validate(e.path), "") << e.path;
        EXPECT_EQ(ExecArguments(e.path), (std::vector<std::string>{Installed(), e.argument})) << e.path;
        EXPECT_EQ(DesktopEntryValue(e.path, "Name"), e.name);
        EXPECT_EQ(DesktopEntryValue(e.path, "Icon"), e.icon);
        EXPECT_EQ(DesktopEntryValue(e.path, "StartupWMClass"), "Tolvin") << e.path;
        EXPECT_TRUE(fs::exists(e.icon)) << e.icon;
    }
    EXPECT_TRUE(Executable(DesktopEntry())) << "a desktop only launches entries marked executable";
    EXPECT_EQ(m_layout.menuGroup, UserDataFolder() + "/applications/青梧网/砚屿");

    EXPECT_EQ(MachineValue("Path"), Installed());
    EXPECT_EQ(MachineValue("DisplayName"), "砚屿");
    EXPECT_EQ(MachineValue("Publisher"), "青梧网");
    EXPECT_EQ(MachineValue("UninstallString"), Installed() + " -u");
    EXPECT_EQ(ProfileValue("Path"), Installed());
    EXPECT_EQ(ProfileValue("UninstallString"), Installed() + " -u");

    EXPECT_EQ(m_reports, 1);
    EXPECT_EQ(ReadSetting("Start", "firststart", "(none)"), "0")
        << "the data folder got the default settings";
    EXPECT_EQ(ReadSetting("Info", "rem", "(none)"), "1");
    EXPECT_EQ(ReadSetting("Setting", "start", "(none)"), "1001") << "the unpacking is not repeated";

    // The same program started again from where it was downloaded: nothing to copy.
    Install(own);
    // The version is equal and the first start is already marked as done, so the count stays at 1.
    EXPECT_EQ(m_reports, 1);
}

TEST_F(FirstStart, AStartFromTheInstalledCopyRewritesTheMenuEntriesOnly) {
    Install(Program("download", "1.0.0.1"));
    // Equal contents would not show a needless copy, so the file's identity is noted as well.
    const ino_t installedFile = InodeOf(Installed());
    fs::remove(MenuEntry());
    // One menu entry is missing and the other is spoilt, which covers both making and overwriting
    // them.
    WriteTextFile(UninstallEntry(), "stale");
    // The added line is one the installer does not write, so rewriting the desktop entry would
    // lose it.
    const std::string keptDesktop = ReadTextFile(DesktopEntry()) + "X-Moved-By-User=true\n";
    WriteTextFile(DesktopEntry(), keptDesktop);

    // What a copy cut short left beside the program goes, though nothing is copied now.
    const std::string leftover = JoinPath(m_layout.installFolder, ".tolvin.partial-Ab3xYz");
    WriteTextFile(leftover, "half a program");

    Install(Installed());
    EXPECT_EQ(InodeOf(Installed()), installedFile) << "equal versions: no copy";
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(m_reports, 1) << "no second report";
    EXPECT_EQ(Validate(MenuEntry()), "");
    EXPECT_EQ(Validate(UninstallEntry()), "");
    EXPECT_EQ(ReadTextFile(DesktopEntry()), keptDesktop) << "an existing desktop entry stays as it is";

    fs::remove(DesktopEntry());
    Install(Installed());
    EXPECT_EQ(ExecArguments(DesktopEntry()), (std::vector<std::string>{Installed(), "1"}))
        << "a deleted one comes back";
}

TEST_F(FirstStart, ANewerProgramReplacesTheInstalledOneAndAnOlderDoesNot) {
    Install(Program("first", "1.0.0.1"));
    const std::string newer = Program("newer", "1.0.0.2");
    Install(newer);
    EXPECT_EQ(ReadTextFile(Installed()), ReadTextFile(newer));
    EXPECT_TRUE(Executable(Installed()));

    Install(Program("older", "1.0.0.0"));
    EXPECT_EQ(ReadTextFile(Installed()), ReadTextFile(newer));
    EXPECT_EQ(m_reports, 1) << "the report goes with the first copy only";
}

TEST_F(FirstStart, AnInstalledProgramWithoutAVersionIsReplaced) {
    fs::create_directories(m_layout.installFolder);
    WriteTextFile(Installed(), "no version record");
    // Without execute bits beforehand, the check at the end shows that the installation sets them
    // itself.
    chmod(Installed().c_str(), 0644);
    const std::string own = Program("download", "1.0.0.0");
    Install(own);
    EXPECT_EQ(ReadTextFile(Installed()), ReadTextFile(own));
    EXPECT_TRUE(Executable(Installed())) << "the replaced file's mode gains the executable bits";
}

// A file where the install folder belongs keeps every write out of it, as a read-only
// folder does (the tests may run as root, whom mode bits do not stop).
TEST_F(FirstStart, AStartThatCannotWriteTheInstallFolderLeavesTheFirstStartToTheNextOne) {
    fs::create_directories(m_layout.installRoot);
    WriteTextFile(m_layout.installFolder, "in the way");
    const std::string own = Program("download", "1.0.0.1");
    Install(own);
    // A start that copied nothing must not use up the single report.
    EXPECT_EQ(m_reports, 0);

    // With the obstacle gone, the same call has to do the whole first start, including unpacking
    // the default settings checked below.
    fs::remove(m_layout.installFolder);
    Install(own);
    EXPECT_EQ(ReadTextFile(Installed()), ReadTextFile(own));
    EXPECT_EQ(m_reports, 1) << "the first-start report goes with the first copy";
    struct Setting {
        const char* section;
        const char* key;
        const char* value;
    } settings[] = {{"Info", "rem", "1"},
                    {"Setting", "soundoff", "0"},
                    {"Setting", "fullscreen", "F11"},
                    {"Start", "firststart", "0"},
                    {"Setting", "start", "1001"}};
    for (const Setting& setting : settings)
        EXPECT_EQ(ReadSetting(setting.section, setting.key, "(none)"), setting.value) << setting.key;
}

TEST_F(FirstStart, AnExistingMachineEntryIsNotRewritten) {
    const std::string existing = "[青梧网《砚屿》]\r\nPath=/opt/elsewhere/tolvin\r\n";
    WriteTextFile(m_layout.machineEntry, existing);
    Install(Program("download", "1.0.0.1"));
    // The whole file is compared, so neither the differing Path may be corrected nor a missing key
    // added. The profile follows another rule: a differing Path has its section written again.
    EXPECT_EQ(ReadTextFile(m_layout.machineEntry), existing);
    EXPECT_EQ(ProfileValue("Path"), Installed()) << "the profile still holds the values";
}

TEST_F(FirstStart, TheProfileSectionIsRewrittenWhenItsPathDiffers) {
    fs::create_directories(m_layout.profileFolder);
    // The section starts with a foreign Path, an old DisplayName and no Publisher, so the checks
    // cover both replaced and added keys.
    WriteTextFile(ProfileFile(), "[青梧网《砚屿》]\r\nPath=/opt/elsewhere/tolvin\r\nDisplayName=old\r\n");
    Install(Program("download", "1.0.0.1"));
    EXPECT_EQ(ProfileValue("Path"), Installed());
    EXPECT_EQ(ProfileValue("DisplayName"), "砚屿");
    EXPECT_EQ(ProfileValue("Publisher"), "青梧网");

    // The same Path: the section is left alone.
    WriteProfileString(ProfileFile(), "青梧网《砚屿》", "DisplayName", "kept");
    Install(Installed());
    EXPECT_EQ(ProfileValue("DisplayName"), "kept");
}

TEST_F(FirstStart, TheDesktopSwitchDecidesTheDesktopEntryOnly) {
    const std::string own = Program("download", "1.0.0.1");
    struct Case {
        const char* value;
        // The results fit reading the switch as a leading number, with anything but 0 meaning yes:
        // " 7" gives 7 and makes the entry, while "x1" has no leading number and does not.
        bool desktopEntry;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"2", true}, {"x1", false}, {" 7", true}};
    for (const Case& c : cases) {
        // Each case needs a fresh account, or the entry made for "1" would still be found when "0"
        // is checked.
        CleanAccount();
        Install(own, c.value);
        EXPECT_EQ(fs::exists(DesktopEntry()), c.desktopEntry) << '"' << c.value << '"';
        EXPECT_TRUE(fs::exists(MenuEntry())) << c.value;
        EXPECT_TRUE(fs::exists(UninstallEntry())) << c.value;
    }
}

TEST_F(FirstStart, AShortcutNeedsAFolderThatIsThere) {
    EXPECT_FALSE(CreateShortcut("/x/tolvin", "1", "", "《砚屿》.desktop", false));
    // A missing folder makes the call fail and is not created on the way.
    EXPECT_FALSE(CreateShortcut("/x/tolvin", "1", m_programs + "/missing", "《砚屿》.desktop", false));
    EXPECT_FALSE(fs::exists(m_programs + "/missing"));
    EXPECT_TRUE(CreateShortcut("/x/tolvin", "-u", m_programs, "卸载-《砚屿》.desktop", true));
    // The icon path is built from the program's own folder: /x/tolvin gives /x/res/uninstall.ico.
    EXPECT_EQ(DesktopEntryValue(m_programs + "/卸载-《砚屿》.desktop", "Icon"), "/x/res/uninstall.ico");
}

// The home folder as the desktop is how xdg-user-dirs switches the desktop off: no
// entry lands among the user's files, and the rest of the installation goes on.
TEST_F(FirstStart, ADesktopSwitchedOffGetsNoEntry) {
    // Copied into a string because setenv below may invalidate what getenv returned. The variable
    // must be set at this point, since a string cannot be made from a null pointer.
    const std::string desktop = getenv("XDG_DESKTOP_DIR");
    setenv("XDG_DESKTOP_DIR", TempHomeFolder().c_str(), 1);
    // The listing is taken before the installation, so a single new name directly in the home
    // folder shows up as a difference.
    const std::set<std::string> homeBefore = Names(TempHomeFolder());
    Install(Program("download", "1.0.0.1"));
    // Put back so that the changed desktop does not carry over into later tests, which share the
    // process environment.
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    EXPECT_EQ(Names(TempHomeFolder()), homeBefore);
    EXPECT_TRUE(IsFolderEmpty(desktop));
    EXPECT_EQ(Validate(MenuEntry()), "");
    EXPECT_EQ(Validate(UninstallEntry()), "");
    // Calling Program again with the same name and version has to give the same bytes for this
    // comparison to hold.
    EXPECT_EQ(ReadTextFile(Installed()), ReadTextFile(Program("download", "1.0.0.1")));
}

TEST_F(FirstStart, AFailedStepDoesNotStopTheOthers) {
    // A file where the install root belongs, and no desktop folder at all.
    WriteTextFile(m_layout.installRoot, "in the way");
    // Two steps are blocked at once, the program copy and the desktop entry, while the menu
    // entries and both records have to be made all the same.
    RemoveTree(m_layout.desktopFolder);
    Install(Program("download", "1.0.0.1"));
    EXPECT_FALSE(fs::exists(m_layout.desktopFolder)) << "the desktop folder is not ours to make";
    EXPECT_EQ(Validate(MenuEntry()), "");
    EXPECT_EQ(Validate(UninstallEntry()), "");
    // The records name the place of the installed copy even though no copy could be made there in
    // this run.
    EXPECT_EQ(MachineValue("Path"), Installed());
    EXPECT_EQ(ProfileValue("Path"), Installed());
    // The file in the way is the user's and must be neither removed nor overwritten to make room
    // for the folder.
    EXPECT_EQ(ReadTextFile(m_layout.installRoot), "in the way");
}

}  // namespace
