/*
 * Works out per-user and machine folders from environment variables, falling back to the password
 * database, GLib or fixed paths. AbsoluteEnv answers with an empty string for a variable that is
 * unset or not absolute, and its callers take that as the sign to use their default. No result is
 * kept here between calls.
 */
#include "platform/files/ShellFolders.h"

#include <glib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/PathParts.h"

namespace {

std::string WithoutTrailingSlashes(std::string folder) {
    // The size check keeps the root: "/a//" gives "/a", while "/" stays "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return WithoutTrailingSlashes(value);
}

// The same name, or two names of one existing folder (through a link, say).
bool SameFolder(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat first {
    }, second{};
    // Device and inode together identify a folder. One that does not exist counts as different, so
    // a desktop folder not yet created is still named.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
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
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // With neither HOME nor a password entry the root stands in, so callers still build absolute
    // paths.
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
    if (folder.empty()) {
        const char* named = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
        folder = named != nullptr ? WithoutTrailingSlashes(named) : JoinPath(HomeFolder(), "Desktop");
    }
    // xdg-user-dirs switches the desktop off by naming the home folder as the desktop.
    return SameFolder(folder, HomeFolder()) ? std::string() : folder;
}

std::string MachineEntryFolder() {
    std::string folder = AbsoluteEnv("TOLVIN_MACHINE_DIR");
    return folder.empty() ? "/etc/xdg/qingwtolvin" : folder;
}
