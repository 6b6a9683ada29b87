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
    const std::string code = LoadResString(124) + LoadResString(117);
    const std::string title = LoadResString(102);
    const std::string suffix = LoadResString(500);
    InstallLayout layout;
    layout.installRoot = JoinPath(base.appData, code);
    layout.installFolder = JoinPath(layout.installRoot, LoadResString(117));
    layout.desktopFolder = base.desktop;
    layout.desktopEntryName = LoadResString(125) + "《" + title + "》" + suffix + ".desktop";
    layout.programsFolder = base.programs;
    layout.menuOuterGroup = JoinPath(base.programs, LoadResString(105));
    layout.menuGroup = JoinPath(layout.menuOuterGroup, title);
    layout.menuEntryName = "《" + title + "》" + suffix + ".desktop";
    layout.uninstallEntryName = LoadResString(109) + ".desktop";
    layout.machineEntry = JoinPath(base.machine, LoadResString(32779) + ".ini");
    layout.profileFolder = JoinPath(base.config, code);
    layout.cacheFolder = JoinPath(base.appData, "cache");
    layout.uninstallCopy = base.appData + LoadResString(120);
    layout.staleTempExe = layout.cacheFolder + LoadResString(118);
    return layout;
}

std::string InstalledExePath(const InstallLayout& layout, const std::string& ownPath) {
    return JoinPath(layout.installFolder, FileNameOf(ownPath));
}
