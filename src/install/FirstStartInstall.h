#pragma once

#include <string>

// Makes the running executable an installed program of the current user and keeps
// that installation current; the login shell calls it once per normal start. In
// order: the install folder ($XDG_DATA_HOME/qingwtolvin/tolvin), the data folder's res
// folder, the built-in files unpacked into the install folder with a first settings
// file from their defaults, the desktop entry (when missing and string 32781 is not 0),
// the menu group with its start and uninstall entries, the machine-scope entry (only
// when new), the framework profile's section (when its Path differs), and the copy of
// the executable when the installed one is missing or older, followed once by the
// first-start report. No step's failure stops the others; nothing is shown.
void RunFirstStartInstall();

// What the installation takes from the running program.
struct InstallSource {
    std::string ownPath;        // the running executable
    std::string desktopSwitch;  // string 32781: a desktop entry is made when it reads non-zero
};
InstallSource CurrentInstallSource();

// The same with `source` standing in for the running program.
void RunFirstStartInstall(const InstallSource& source);

// Writes the desktop entry `folder`/`linkName` that starts `target` with `arguments`,
// shown with the target's own icon or, `withUninstallIcon`, with res/uninstall.ico
// beside the target. False without a folder or when the file was not written.
bool CreateShortcut(const std::string& target, const std::string& arguments, const std::string& folder,
                    const std::string& linkName, bool withUninstallIcon);
