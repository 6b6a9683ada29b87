#pragma once

#include <string>

// The per-user folders of the freedesktop base-directory rules. Each ends without
// a separator; an invalid (relative) XDG variable is ignored, as the rules say.
std::string HomeFolder();
std::string UserDataFolder();    // $XDG_DATA_HOME, default ~/.local/share
std::string UserConfigFolder();  // $XDG_CONFIG_HOME, default ~/.config
std::string UserCacheFolder();   // $XDG_CACHE_HOME, default ~/.cache
