#include "app/DataFolder.h"

#include "app/StringTable.h"
#include "platform/ShellFolders.h"

std::string GetAppDataFolder() {
    return UserDataFolder();
}

std::string GetDataFolder() {
    static const std::string folder =
        GetAppDataFolder() + "/" + LoadResString(124) + "/" + LoadResString(117) + "/";
    return folder;
}

std::string GetSettingsFilePath() {
    return GetDataFolder() + LoadResString(197);
}

std::string GetAppProfilePath(const std::string& key, const std::string& appName) {
    return UserConfigFolder() + "/" + key + "/" + appName + ".ini";
}
