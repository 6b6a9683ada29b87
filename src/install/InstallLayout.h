#pragma once

#include <string>

// The folders that the installation's places are built on.
struct BaseFolders {
    std::string appData;   // $XDG_DATA_HOME
    std::string desktop;   // the desktop folder
    std::string programs;  // the menu's folder of desktop entries: $XDG_DATA_HOME/applications
    std::string config;    // $XDG_CONFIG_HOME
    std::string machine;   // the folder of machine-scope entries
};

// Where an installation for the current user puts things, from the string table.
struct InstallLayout {
    std::string installRoot;       // <app data>/qingwtolvin (strings 124 and 117 joined)
    std::string installFolder;     // <install root>/tolvin
    std::string desktopFolder;     // empty without a desktop
    std::string desktopEntryName;  // 青梧网《砚屿》.desktop (strings 125, 102, 500)
    std::string programsFolder;
    std::string menuOuterGroup;      // <programs>/青梧网 (string 105)
    std::string menuGroup;           // <outer group>/砚屿 (string 102)
    std::string menuEntryName;       // 《砚屿》.desktop (strings 102, 500)
    std::string uninstallEntryName;  // 卸载-《砚屿》.desktop (string 109)
    std::string machineEntry;        // <machine folder>/青梧网《砚屿》.ini (string 32779)
    std::string profileFolder;       // <config>/qingwtolvin: the framework profile
    std::string cacheFolder;         // <app data>/cache
    std::string uninstallCopy;       // <app data> followed by string 120
    std::string staleTempExe;        // <cache folder> followed by string 118
};

// The current user's base folders.
BaseFolders CurrentBaseFolders();

InstallLayout MakeInstallLayout(const BaseFolders& base);

// The installed executable: the install folder and the file name of `ownPath`.
std::string InstalledExePath(const InstallLayout& layout, const std::string& ownPath);
