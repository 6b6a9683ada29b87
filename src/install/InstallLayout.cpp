/*
 * Derives the paths of an installation by joining string-table texts onto a set of base folders.
 * CurrentBaseFolders supplies the current user's folders, MakeInstallLayout builds the layout from
 * them, and InstalledExePath completes it with a file name. Installing, housekeeping and
 * uninstalling agree on places by going through the same layout.
 */
#include "install/InstallLayout.h"

#include "app/StringTable.h"
#include "platform/files/PathParts.h"
#include "platform/files/ShellFolders.h"

BaseFolders CurrentBaseFolders() {
    std::string appData = UserDataFolder();
    return {appData, DesktopFolder(), JoinPath(appData, "applications"), UserConfigFolder(),
            MachineEntryFolder()};
}

InstallLayout MakeInstallLayout(const BaseFolders& base) {
    const std::string code = LoadResString(IDS_PORTAL_CODE) + LoadResString(IDS_GAME_CODE);
    const std::string title = LoadResString(IDS_GAME_TITLE);
    const std::string suffix = LoadResString(IDS_ENTRY_SUFFIX);
    InstallLayout layout;
    layout.installRoot = JoinPath(base.appData, code);
    // The uninstaller compares the executable's folder with installFolder and that folder's parent
    // with installRoot before it trashes anything there, so the one must stay directly inside the
    // other.
    layout.installFolder = JoinPath(layout.installRoot, LoadResString(IDS_GAME_CODE));
    layout.desktopFolder = base.desktop;
    layout.desktopEntryName = LoadResString(IDS_PUBLISHER) + "《" + title + "》" + suffix + ".desktop";
    layout.programsFolder = base.programs;
    layout.menuOuterGroup = JoinPath(base.programs, LoadResString(IDS_PORTAL_BRAND));
    layout.menuGroup = JoinPath(layout.menuOuterGroup, title);
    layout.menuEntryName = "《" + title + "》" + suffix + ".desktop";
    layout.uninstallEntryName = LoadResString(IDS_UNINSTALL_ENTRY) + ".desktop";
    layout.machineEntry = JoinPath(base.machine, LoadResString(IDS_PROGRAM_LIST_KEY) + ".ini");
    layout.profileFolder = JoinPath(base.config, code);
    layout.cacheFolder = JoinPath(base.appData, "cache");
    layout.uninstallCopy = JoinPath(base.appData, LoadResString(IDS_UNINSTALL_COPY));
    layout.staleTempExe = JoinPath(layout.cacheFolder, LoadResString(IDS_TEMP_EXE));
    return layout;
}

std::string InstalledExePath(const InstallLayout& layout, const std::string& ownPath) {
    // The running file's own name is kept, so a renamed executable is installed under its new
    // name.
    return JoinPath(layout.installFolder, FileNameOf(ownPath));
}
