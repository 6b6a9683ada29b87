#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "install/InstallLayout.h"
#include "platform/core/UniqueFd.h"

struct UninstallPrompt {
    std::string caption;  // "卸载"
    std::string text;     // "您是否确认卸载《砚屿》？"
};

UninstallPrompt MakeUninstallPrompt();

// The uninstall-confirm mode. `confirm` asks the user and says whether the answer was
// yes; nothing changes otherwise. On yes: the cache folder is made when missing,
// `ownPath` is copied to the uninstall copy (in place of a link there), and only when
// that copy succeeded is it started with "-u" and `ownPath` (the installed executable).
// The result is a lock on the uninstall copy that the caller keeps until this process
// ends: the remover waits for it, so it never races our last steps. Empty when nothing
// was started.
UniqueFd RunUninstallConfirm(const std::function<bool(const UninstallPrompt&)>& confirm,
                             const InstallLayout& layout, const std::string& ownPath);

// Removes the installation of `installedExe`, in this order: the desktop entry, the
// uninstall and menu entries, the executable itself (only a program of ours, with a
// version record), the res folder and the install
// root (only when they are the ones the installation makes), the menu group folders
// (only when empty), the framework profile. Everything but the executable and the
// profile goes to the trash. Left in place: the machine-scope entry, the data folder,
// the uninstall copy.
void RemoveInstallation(const InstallLayout& layout, const std::string& installedExe);

// The uninstall-remove mode for command line `cmd` ("-u <installed executable>"):
// waits (a while at most) until the confirming process has ended, then removes.
void RunUninstallRemove(std::string_view cmd);
