#include "install/FirstStartInstall.h"

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

#include "app/AtoiValue.h"
#include "app/DataFolder.h"
#include "app/FileVersion.h"
#include "app/RunningProgram.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "install/DesktopEntry.h"
#include "install/HttpGetText.h"
#include "install/InstallLayout.h"
#include "install/UnpackResources.h"
#include "install/VersionNumber.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DesktopEntryFile.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"
#include "platform/files/ProfileFile.h"
#include "platform/files/Resources.h"

namespace {

constexpr int kAppIconId = 273;
constexpr std::string_view kEntrySuffix = ".desktop";

// The data folder and the menu's folder may be missing on a fresh account: the
// installation makes the whole tree.
void MakeFolderTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
}

// One level only, as the installation's own folders are made.
void MakeFolder(const std::string& path) {
    mkdir(path.c_str(), 0755);
}

// Executables here carry no icon that a desktop can read, so the installation puts the
// program's own icon beside the unpacked files, named after the executable.
std::string OwnIconPath(const std::string& target) {
    return JoinPath(JoinPath(FolderOf(target), "res"), FileNameOf(target) + ".png");
}

void WriteOwnIcon(const std::string& target) {
    std::optional<ResourceData> icon = LoadResource(ResourceKind::Icon, kAppIconId);
    if (!icon) return;
    auto bytes = icon->Bytes();
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string path = OwnIconPath(target);
    // The unpacking may have failed to make the res folder.
    MakeFolder(FolderOf(path));
    if (ReadWholeFile(path) != data) ReplaceFileAtomically(path, data);
}

struct EntryValue {
    const char* key;
    std::string value;
};

std::vector<EntryValue> EntryValues(const std::string& installed) {
    return {{"Path", installed},
            {"DisplayName", LoadResString(IDS_GAME_TITLE)},
            {"Publisher", LoadResString(IDS_PUBLISHER)},
            {"UninstallString", installed + " -u"}};
}

// Written only when it is new: an entry that is there stays as it is. Without the
// right to write the machine's folder nothing is written, as for any user there.
void WriteMachineEntry(const InstallLayout& layout, const std::string& installed) {
    mkdir(FolderOf(layout.machineEntry).c_str(), 0755);
    std::string text;
    for (const EntryValue& entry : EntryValues(installed)) {
        auto updated = SetProfileValue(text, LoadResString(IDS_PROGRAM_LIST_KEY), entry.key, entry.value);
        if (!updated) return;
        text = std::move(*updated);
    }
    WriteFileIfAbsent(layout.machineEntry, text, 0644);
}

void WriteProfileSection(const InstallLayout& layout, const std::string& ownPath,
                         const std::string& installed) {
    const std::string profile =
        GetAppProfilePath(LoadResString(IDS_PORTAL_CODE) + LoadResString(IDS_GAME_CODE), FileNameOf(ownPath));
    const std::string section = LoadResString(IDS_PROGRAM_LIST_KEY);
    if (GetProfileString(profile, section, "Path", "no find!") == installed) return;
    MakeFolderTree(layout.profileFolder);
    for (const EntryValue& entry : EntryValues(installed))
        WriteProfileString(profile, section, entry.key, entry.value);
}

void KeepExecutable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        chmod(path.c_str(), (info.st_mode | ((info.st_mode & 0444) >> 2)) & 07777);
}

void SendFirstStartReportOnce() {
    if (AtoiValue(ReadSetting("Start", "firststart", "0")) == 0) return;
    if (std::string url = LoadResString(IDS_REPORT_URL); !url.empty()) HttpGetText(url);
    WriteSetting("Start", "firststart", "0");
}

void Install(const InstallSource& source) {
    const std::string& ownPath = source.ownPath;
    const InstallLayout layout = MakeInstallLayout(CurrentBaseFolders());
    MakeFolderTree(FolderOf(layout.installRoot));
    MakeFolder(layout.installRoot);
    MakeFolder(layout.installFolder);
    // Settings, the unpack marker and the update log live in the data folder's res
    // folder, which nothing else makes.
    MakeFolderTree(JoinPath(GetDataFolder(), "res"));
    UnpackResources(layout.installFolder);

    const std::string installed = InstalledExePath(layout, ownPath);
    WriteOwnIcon(installed);
    if (!layout.desktopFolder.empty() &&
        !FileExists(JoinPath(layout.desktopFolder, layout.desktopEntryName)) &&
        AtoiValue(source.desktopSwitch) != 0) {
        CreateShortcut(installed, "1", layout.desktopFolder, layout.desktopEntryName, false);
    }
    MakeFolderTree(layout.programsFolder);
    MakeFolder(layout.menuOuterGroup);
    MakeFolder(layout.menuGroup);
    CreateShortcut(installed, "1", layout.menuGroup, layout.menuEntryName, false);
    CreateShortcut(installed, "-u", layout.menuGroup, layout.uninstallEntryName, true);

    const int installedVersion = VersionNumber(GetFileVersionString(installed));
    const int ownVersion = VersionNumber(GetFileVersionString(ownPath));
    WriteMachineEntry(layout, installed);
    WriteProfileSection(layout, ownPath, installed);
    // A copy cut short (by an update, say) left its part beside the program, which is not
    // copied again on every start.
    RemoveLeftTemporaries(installed);
    if (installedVersion != 0 && installedVersion >= ownVersion) return;
    CopyFileOver(ownPath, installed);
    KeepExecutable(installed);
    SendFirstStartReportOnce();
}

}  // namespace

void RunFirstStartInstall() {
    RunFirstStartInstall(CurrentInstallSource());
}

InstallSource CurrentInstallSource() {
    return {ThisProgram().path, LoadResString(IDS_DESKTOP_ENTRY_SWITCH)};
}

void RunFirstStartInstall(const InstallSource& source) {
    try {
        Install(source);
    } catch (...) {
        // Only an allocation failure gets here; the client starts all the same.
    }
}

bool CreateShortcut(const std::string& target, const std::string& arguments, const std::string& folder,
                    const std::string& linkName, bool withUninstallIcon) {
    if (folder.empty()) return false;
    const std::string icon =
        withUninstallIcon ? JoinPath(FolderOf(target), "res/uninstall.ico") : OwnIconPath(target);
    std::string_view name = linkName;
    if (name.ends_with(kEntrySuffix)) name.remove_suffix(kEntrySuffix.size());
    return WriteDesktopEntryFile(JoinPath(folder, linkName),
                                 FormatDesktopEntry(name, {target, arguments}, icon));
}
