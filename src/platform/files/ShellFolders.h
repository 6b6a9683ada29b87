#pragma once

#include <string>

// The per-user folders of the freedesktop base-directory rules. Each ends without
// a separator; an invalid (relative) XDG variable is ignored, as the rules say.
std::string HomeFolder();
std::string UserDataFolder();    // $XDG_DATA_HOME, default ~/.local/share
std::string UserConfigFolder();  // $XDG_CONFIG_HOME, default ~/.config
std::string UserCacheFolder();   // $XDG_CACHE_HOME, default ~/.cache

// The desktop folder: $XDG_DESKTOP_DIR when set, else what xdg-user-dirs names
// (user-dirs.dirs), else ~/Desktop. Empty when that is the home folder, which is how
// xdg-user-dirs says there is no desktop. Not created here: a session without one shows
// no desktop icons.
std::string DesktopFolder();

// The folder of machine-scope entries that only an administrator can write:
// /etc/xdg/qingwtolvin, or $TOLVIN_MACHINE_DIR for tests.
std::string MachineEntryFolder();
