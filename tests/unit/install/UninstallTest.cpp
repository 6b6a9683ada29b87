#include "app/Uninstall.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "app/DataFolder.h"
#include "platform/ShellFolders.h"
#include "shell/FirstStartInstall.h"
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

// Whether process `pid` has `file` open and sleeps: between two tries of the file's lock.
bool PausesWithFileOpen(pid_t pid, const std::string& file) {
    const fs::path proc = "/proc/" + std::to_string(pid);
    bool open = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(proc / "fd", error)) {
        std::error_code ignored;
        open = open || fs::read_symlink(entry.path(), ignored) == file;
    }
    const long call = std::atol(ReadTextFile((proc / "syscall").string()).c_str());
    return open && (call == SYS_clock_nanosleep || call == SYS_nanosleep);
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

TEST_F(Uninstall, APathOutsideTheInstallFolderLosesThatFileOnly) {
    const std::string elsewhere = m_programs + "/elsewhere";
    fs::create_directories(elsewhere + "/res");
    Program("elsewhere", "1.0.0.1");
    WriteTextFile(elsewhere + "/res/uninstall.ico", "an icon");
    WriteTextFile(elsewhere + "/neighbour", "kept");
    RunRemover(elsewhere + "/tolvin");
    EXPECT_FALSE(fs::exists(elsewhere + "/tolvin"));
    EXPECT_EQ(ReadTextFile(elsewhere + "/res/uninstall.ico"), "an icon");
    EXPECT_EQ(ReadTextFile(elsewhere + "/neighbour"), "kept");
    EXPECT_TRUE(fs::exists(Installed())) << "the installation's folders are not its";
    EXPECT_TRUE(fs::exists(m_layout.installFolder + "/res"));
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

// The remover waits for the confirming process (here: this test holding its lock) to
// end before it touches anything, then removes everything.
TEST_F(Uninstall, AConfirmedUninstallRemovesOnceTheConfirmingProcessHasEnded) {
    UniqueFd lock = RunUninstallConfirm([](const UninstallPrompt&) { return true; }, m_layout, Installed());
    ASSERT_TRUE(lock);
    pid_t remover = 0;
    ASSERT_TRUE(WaitUntil([&] { return (remover = ProgramProcess(m_layout.uninstallCopy)) != 0; }, 20s))
        << "the remover runs";
    // Its removal would come before its first pause for the lock.
    ASSERT_TRUE(WaitUntil([&] { return PausesWithFileOpen(remover, m_layout.uninstallCopy); }, 20s))
        << "the remover does not wait for the lock";
    EXPECT_TRUE(fs::exists(MenuEntry())) << "nothing goes while we run";
    EXPECT_TRUE(fs::exists(Installed()));

    lock.Close();
    EXPECT_TRUE(WaitUntil([&] { return !ProgramRunning(m_layout.uninstallCopy); }, 20s));
    ExpectUninstalled();
}

}  // namespace
