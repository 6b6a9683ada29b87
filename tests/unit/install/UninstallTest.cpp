#include "install/Uninstall.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "app/DataFolder.h"
#include "install/FirstStartInstall.h"
#include "platform/files/PathParts.h"
#include "platform/files/ShellFolders.h"
#include "support/ChildProcess.h"
#include "support/DesktopEntryReader.h"
#include "support/InstallFixture.h"
#include "support/TempHome.h"
#include "support/Wait.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The process that runs the program file at `exe`; 0 when none does.
pid_t ProgramProcess(const std::string& exe) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::error_code ignored;
        if (fs::read_symlink(entry.path() / "exe", ignored) == exe)
            return static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
    }
    return 0;
}

bool ProgramRunning(const std::string& exe) {
    return ProgramProcess(exe) != 0;
}

// Whether process `pid` has `file` open and one of its threads waits in a lock call.
bool WaitsForALockWithFileOpen(pid_t pid, const std::string& file) {
    const fs::path proc = "/proc/" + std::to_string(pid);
    bool open = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(proc / "fd", error)) {
        std::error_code ignored;
        open = open || fs::read_symlink(entry.path(), ignored) == file;
    }
    bool locking = false;
    for (const auto& task : fs::directory_iterator(proc / "task", error))
        locking = locking || std::atol(ReadTextFile((task.path() / "syscall").string()).c_str()) == SYS_flock;
    return open && locking;
}

// Whether the file at `path` reads as an image, as a desktop reads an entry's icon.
bool DecodesAsImage(const std::string& path) {
    std::unique_ptr<GdkPixbuf, void (*)(gpointer)> image(gdk_pixbuf_new_from_file(path.c_str(), nullptr),
                                                         g_object_unref);
    return image != nullptr;
}

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

class Uninstall : public InstallFixture {
protected:
    void SetUp() override {
        InstallFixture::SetUp();
        RunFirstStartInstall(InstallSource{Program("download", "1.0.0.1"), "1"});
        ASSERT_TRUE(fs::exists(Installed()));
        ASSERT_TRUE(fs::exists(m_layout.machineEntry));
        ASSERT_TRUE(fs::exists(ProfileFile()));
        fs::create_directories(m_layout.cacheFolder);
        fs::copy_file(Installed(), m_layout.uninstallCopy);
    }

    // The remover as the confirmation starts it: the uninstall copy with "-u" and a path.
    ProcessResult RunRemover(const std::string& installedExe) {
        return ChildProcess::Run({m_layout.uninstallCopy, "-u", installedExe}, {"DISPLAY=:0.invalid"});
    }

    // Everything the installation made is gone, and what is to stay is there.
    void ExpectUninstalled() {
        for (const std::string& gone :
             {DesktopEntry(), MenuEntry(), UninstallEntry(), Installed(), m_layout.installRoot,
              m_layout.menuGroup, m_layout.menuOuterGroup, m_layout.profileFolder}) {
            EXPECT_FALSE(fs::exists(gone)) << gone;
        }
        for (const std::string& kept :
             {m_layout.machineEntry, GetDataFolder() + "res/systemset.ini", m_layout.uninstallCopy}) {
            EXPECT_TRUE(fs::exists(kept)) << kept;
        }
        // In the trash, where the user can get them back; the profile is deleted.
        for (const std::string& trashed :
             {m_layout.desktopEntryName, m_layout.menuEntryName, m_layout.uninstallEntryName,
              std::string("res/uninstall.ico"), std::string("qingwtolvin/tolvin")}) {
            EXPECT_TRUE(fs::exists(TrashFiles() + "/" + trashed)) << trashed;
        }
        EXPECT_FALSE(fs::exists(TrashFiles() + "/qingwtolvin/tolvin/tolvin"))
            << "the program is deleted directly";
        EXPECT_FALSE(fs::exists(TrashFiles() + "/tolvin.ini"));
    }
};

TEST_F(Uninstall, TheRemoverTakesExactlyTheInstallationsPartsAway) {
    ProcessResult r = RunRemover(Installed());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ExpectUninstalled();
}

// The data folder keeps its settings, with the unpack marker, through the uninstall.
TEST_F(Uninstall, AStartAfterTheUninstallGivesTheEntriesTheirIconsAgain) {
    ASSERT_EQ(RunRemover(Installed()).exitCode, 0);
    RunFirstStartInstall(InstallSource{Program("download", "1.0.0.1"), "1"});
    for (const std::string& entry : {DesktopEntry(), MenuEntry(), UninstallEntry()}) {
        const std::string icon = DesktopEntryValue(entry, "Icon");
        EXPECT_TRUE(DecodesAsImage(icon)) << entry << ": " << icon;
    }
}

TEST_F(Uninstall, RunningTheRemoverTwiceIsHarmless) {
    RunRemover(Installed());
    const std::set<std::string> trash = Listing(TrashFiles());
    ProcessResult again = RunRemover(Installed());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Listing(TrashFiles()), trash);
    ExpectUninstalled();
}

TEST_F(Uninstall, AGroupFolderWithAnotherItemStays) {
    WriteTextFile(m_layout.menuGroup + "/other.desktop", "[Desktop Entry]\n");
    RunRemover(Installed());
    EXPECT_FALSE(fs::exists(MenuEntry()));
    EXPECT_EQ(ReadTextFile(m_layout.menuGroup + "/other.desktop"), "[Desktop Entry]\n");

    // Another game of the portal keeps the outer group; our empty inner one goes.
    RemoveTree(m_layout.menuGroup);
    fs::create_directories(m_layout.menuGroup);
    fs::create_directories(m_layout.menuOuterGroup + "/other game");
    RunRemover(Installed());
    EXPECT_FALSE(fs::exists(m_layout.menuGroup));
    EXPECT_TRUE(fs::exists(m_layout.menuOuterGroup + "/other game"));
}

// Paths are compared exactly, as Linux names files: a folder whose name differs from
// the install folder's in letter case only is another folder of the user's.
TEST_F(Uninstall, APathOutsideTheInstallFolderLosesThatFileOnly) {
    const struct {
        const char* name;
        std::string folder;
    } cases[] = {
        {"another folder", m_programs + "/elsewhere/tolvin"},
        {"the install folder in other letter case", UserDataFolder() + "/QingwTolvin/Tolvin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string parent = FolderOf(c.folder);
        fs::create_directories(c.folder + "/res");
        fs::copy_file(Installed(), c.folder + "/tolvin");
        WriteTextFile(c.folder + "/res/uninstall.ico", "an icon");
        WriteTextFile(c.folder + "/neighbour", "kept");
        WriteTextFile(parent + "/other", "kept too");
        RunRemover(c.folder + "/tolvin");
        EXPECT_FALSE(fs::exists(c.folder + "/tolvin"));
        EXPECT_EQ(ReadTextFile(c.folder + "/res/uninstall.ico"), "an icon");
        EXPECT_EQ(ReadTextFile(c.folder + "/neighbour"), "kept");
        EXPECT_EQ(ReadTextFile(parent + "/other"), "kept too");
        EXPECT_TRUE(fs::exists(Installed())) << "the installation's folders are not its";
        EXPECT_TRUE(fs::exists(m_layout.installFolder + "/res"));
        RemoveTree(parent);
    }
}

// With the desktop switched off (the home folder named as the desktop) there is no
// desktop entry to remove: a file of its name in the home folder, or in the folder the
// remover runs in, is the user's.
TEST_F(Uninstall, WithTheDesktopSwitchedOffNoDesktopEntryIsRemoved) {
    const std::string desktop = getenv("XDG_DESKTOP_DIR");
    const std::string workFolder = MakeTempFolder("work");
    const std::string inHome = JoinPath(TempHomeFolder(), m_layout.desktopEntryName);
    const std::string inWorkFolder = JoinPath(workFolder, m_layout.desktopEntryName);
    for (const std::string& file : {inHome, inWorkFolder})
        WriteTextFile(file, "the user's own");
    setenv("XDG_DESKTOP_DIR", TempHomeFolder().c_str(), 1);
    ProcessResult r = ChildProcess::Run({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" -u \"$2\"", workFolder,
                                         m_layout.uninstallCopy, Installed()},
                                        {"DISPLAY=:0.invalid"});
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const std::string& file : {inHome, inWorkFolder})
        EXPECT_EQ(ReadTextFile(file), "the user's own") << file;
    EXPECT_FALSE(fs::exists(MenuEntry())) << "the rest goes as usual";
    EXPECT_FALSE(fs::exists(Installed()));
    fs::remove(inHome);
    RemoveTree(workFolder);
}

TEST_F(Uninstall, AFileThatIsNoProgramOfOursIsNeverDeleted) {
    for (const std::string name : {"notes.txt", "sleep"}) {
        const std::string path = m_programs + "/" + name;
        fs::copy_file(name == "sleep" ? "/bin/sleep" : TOLVIN_SOURCE_DIR "/README.md", path);
        RunRemover(path);
        EXPECT_TRUE(fs::exists(path)) << name;
    }
    EXPECT_FALSE(fs::exists(MenuEntry())) << "the other steps still run";
    EXPECT_TRUE(fs::exists(Installed()));
}

TEST_F(Uninstall, ADeclinedConfirmationChangesNothingAndStartsNothing) {
    RemoveTree(m_layout.cacheFolder);
    const std::set<std::string> before = Listing(TempHomeFolder());
    UninstallPrompt asked;
    UniqueFd lock = RunUninstallConfirm(
        [&](const UninstallPrompt& prompt) {
            asked = prompt;
            return false;
        },
        m_layout, Installed());
    EXPECT_EQ(asked.caption, "卸载");
    EXPECT_EQ(asked.text, "您是否确认卸载《砚屿》？");
    EXPECT_FALSE(lock);
    EXPECT_FALSE(fs::exists(m_layout.cacheFolder)) << "no copy, so no remover can run";
    EXPECT_EQ(Listing(TempHomeFolder()), before);
}

// A link at the uninstall copy's place (to a document of the user's, say) is replaced by
// the copy; the document stays as it was.
TEST_F(Uninstall, TheCopyReplacesALinkAtItsPlaceAndLeavesWhatItNamesAlone) {
    const std::string documents = MakeTempFolder("Documents");
    const std::string letter = documents + "/letter.txt";
    WriteTextFile(letter, "Dear Ann");
    fs::remove(m_layout.uninstallCopy);
    fs::create_symlink(letter, m_layout.uninstallCopy);

    UniqueFd lock = RunUninstallConfirm([](const UninstallPrompt&) { return true; }, m_layout, Installed());
    ASSERT_TRUE(lock);
    EXPECT_EQ(ReadTextFile(letter), "Dear Ann");
    EXPECT_FALSE(fs::is_symlink(m_layout.uninstallCopy));
    EXPECT_EQ(ReadTextFile(m_layout.uninstallCopy), ReadTextFile(Installed()));

    lock.Close();
    EXPECT_TRUE(
        WaitUntil([&] { return !fs::exists(Installed()) && !ProgramRunning(m_layout.uninstallCopy); }, 20s));
    EXPECT_EQ(ReadTextFile(letter), "Dear Ann");
    RemoveTree(documents);
}

// Without a fresh copy there is nothing of ours to start: what lies at the copy's place
// is not run with "-u", and the installation stays.
TEST_F(Uninstall, AFailedCopyStartsNothing) {
    const struct {
        const char* name;
        std::function<std::string(const std::string& copy)> prepare;  // gives the program to copy
    } cases[] = {
        {"the program to copy is missing",
         [this](const std::string& copy) {
             WriteTextFile(copy, "#!/bin/sh\nexit 0\n");
             return m_programs + "/missing";
         }},
        {"a folder stands at the copy's place",
         [this](const std::string& copy) {
             fs::remove(copy);
             fs::create_directory(copy);
             return Installed();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string own = c.prepare(m_layout.uninstallCopy);
        const std::set<std::string> before = Listing(TempHomeFolder());
        UniqueFd lock = RunUninstallConfirm([](const UninstallPrompt&) { return true; }, m_layout, own);
        EXPECT_FALSE(lock) << "no remover started";
        EXPECT_EQ(Listing(TempHomeFolder()), before);
        EXPECT_TRUE(fs::exists(Installed()));
        EXPECT_TRUE(fs::exists(MenuEntry()));
        RemoveTree(m_layout.uninstallCopy);
    }
}

// The remover waits for the confirming process (here: this test holding its lock) to
// end before it touches anything, then removes everything.
TEST_F(Uninstall, AConfirmedUninstallRemovesOnceTheConfirmingProcessHasEnded) {
    UniqueFd lock = RunUninstallConfirm([](const UninstallPrompt&) { return true; }, m_layout, Installed());
    ASSERT_TRUE(lock);
    pid_t remover = 0;
    ASSERT_TRUE(WaitUntil([&] { return (remover = ProgramProcess(m_layout.uninstallCopy)) != 0; }, 20s))
        << "the remover runs";
    // Its removal would come before its wait for the lock.
    ASSERT_TRUE(WaitUntil([&] { return WaitsForALockWithFileOpen(remover, m_layout.uninstallCopy); }, 20s))
        << "the remover does not wait for the lock";
    EXPECT_TRUE(fs::exists(MenuEntry())) << "nothing goes while we run";
    EXPECT_TRUE(fs::exists(Installed()));

    lock.Close();
    EXPECT_TRUE(WaitUntil([&] { return !ProgramRunning(m_layout.uninstallCopy); }, 20s));
    ExpectUninstalled();
}

}  // namespace
