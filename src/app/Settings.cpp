/*
 * Reads and writes single settings by passing each call to the profile functions with the path
 * from GetSettingsFilePath; no value is cached here.
 */
#include "app/Settings.h"

#include "app/DataFolder.h"
#include "platform/files/ProfileFile.h"

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback) {
    return GetProfileString(GetSettingsFilePath(), section, key, fallback);
}

bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
    return WriteProfileString(GetSettingsFilePath(), section, key, value);
}
