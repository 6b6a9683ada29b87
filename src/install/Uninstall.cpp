#include "install/Uninstall.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "app/FileVersion.h"
#include "app/RunningProgram.h"
#include "app/StringTable.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"
#include "platform/files/Trash.h"
#include "platform/system/Processes.h"

namespace {

// Long enough for the confirming process to close its box and end.
constexpr std::chrono::seconds kConfirmEndDeadline{30};

// The path comes from a command line: only a program file of ours is deleted there, never
// whatever else a mistyped or crafted line names.
bool IsOurProgram(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::string version = GetFileVersionString(path);
    return !version.empty() && version != kNoVersionText;
}

}  // namespace

UninstallPrompt MakeUninstallPrompt() {
    return {"卸载", "您是否确认卸载《" + LoadResString(IDS_GAME_TITLE) + "》？"};
}

UniqueFd RunUninstallConfirm(const std::function<bool(const UninstallPrompt&)>& confirm,
                             const InstallLayout& layout, const std::string& ownPath) {
    if (!confirm(MakeUninstallPrompt())) return UniqueFd();
    if (!FileExists(layout.cacheFolder)) mkdir(layout.cacheFolder.c_str(), 0700);
    // Whatever a link there names is not ours to overwrite, and a failed copy leaves
    // a file there that we did not just write: nothing to start with "-u".
    if (CopyFileOver(ownPath, layout.uninstallCopy, LinkAtTarget::Replace) != 0) return UniqueFd();
    UniqueFd lock = LockFile(layout.uninstallCopy);
    StartDetached({layout.uninstallCopy, "-u", ownPath});
    return lock;
}

void RemoveInstallation(const InstallLayout& layout, const std::string& installedExe) {
    if (!layout.desktopFolder.empty()) MoveToTrash(JoinPath(layout.desktopFolder, layout.desktopEntryName));
    MoveToTrash(JoinPath(layout.menuGroup, layout.uninstallEntryName));
    MoveToTrash(JoinPath(layout.menuGroup, layout.menuEntryName));

    if (IsOurProgram(installedExe)) unlink(installedExe.c_str());

    const std::string installFolder = FolderOf(installedExe);
    if (installFolder == layout.installFolder) MoveToTrash(JoinPath(installFolder, "res"));
    if (IsFolderEmpty(layout.menuGroup)) {
        MoveToTrash(layout.menuGroup);
        if (IsFolderEmpty(layout.menuOuterGroup)) MoveToTrash(layout.menuOuterGroup);
    }
    const std::string installRoot = FolderOf(installFolder);
    if (installRoot == layout.installRoot) MoveToTrash(installRoot);

    DeleteTree(layout.profileFolder);
}

void RunUninstallRemove(std::string_view cmd) {
    const std::string installedExe(cmd.size() > 3 ? cmd.substr(3) : std::string_view());
    // The confirming process holds a lock on our file until it ends; when something
    // else started us, nobody holds it and we go on at once.
    WaitUntilUnlocked(ThisProgram().path, kConfirmEndDeadline);
    RemoveInstallation(MakeInstallLayout(CurrentBaseFolders()), installedExe);
}
