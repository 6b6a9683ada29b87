/*
 * Finds folders by trying an environment variable first and a fallback after it. The XDG lookups
 * share one helper, which builds its default below HomeFolder.
 */
#include "platform/ShellFolders.h"

#include <glib.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/PathParts.h"

namespace {

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as an empty string, which callers take as the
    // sign to use their fallback.
    if (value == nullptr || value[0] != '/') return {};
    std::string folder = value;
    // Stopping at one character keeps the root folder: "/data//" becomes "/data", while "/" stays
    // as it is.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    std::string folder = AbsoluteEnv(variable);
    if (!folder.empty()) return folder;
    return JoinPath(HomeFolder(), fallbackBelowHome);
}

}  // namespace

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    // Without a usable HOME the user database decides, looked up by the real user id.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/";
}

std::string UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
std::string UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}
std::string UserCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

std::string DesktopFolder() {
    std::string folder = AbsoluteEnv("XDG_DESKTOP_DIR");
    if (!folder.empty()) return folder;
    // GLib owns the returned string, so it is copied into the result and not freed.
    if (const char* named = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP); named != nullptr) return named;
    return JoinPath(HomeFolder(), "Desktop");
}

std::string MachineEntryFolder() {
    std::string folder = AbsoluteEnv("TOLVIN_MACHINE_DIR");
    return folder.empty() ? "/etc/xdg/qingwtolvin" : folder;
}
