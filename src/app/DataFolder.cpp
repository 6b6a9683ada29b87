/*
 * Builds the per-user paths. The settings path goes through GetDataFolder, whose static string is
 * filled once, so a later change of the environment moves neither the data folder nor the settings
 * file.
 */
#include "app/DataFolder.h"

#include "app/StringTable.h"
#include "platform/files/PathParts.h"
#include "platform/files/ShellFolders.h"

std::string GetAppDataFolder() {
    return UserDataFolder();
}

std::string GetDataFolder() {
    static const std::string folder =
        JoinPath(JoinPath(GetAppDataFolder(), LoadResString(IDS_PORTAL_CODE)), LoadResString(IDS_GAME_CODE)) +
        "/";
    return folder;
}

std::string GetSettingsFilePath() {
    return GetDataFolder() + LoadResString(IDS_SETTINGS_FILE);
}

std::string GetAppProfilePath(const std::string& key, const std::string& appName) {
    return JoinPath(JoinPath(UserConfigFolder(), key), appName + ".ini");
}
