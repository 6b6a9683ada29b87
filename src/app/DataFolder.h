#pragma once

#include <string>

// The roaming application-data folder: $XDG_DATA_HOME, default ~/.local/share.
// No trailing separator.
std::string GetAppDataFolder();

// <app data>/qingw/tolvin/ from strings 124 and 117; always ends with '/'. Computed
// on the first call and kept for the life of the process.
std::string GetDataFolder();

// The settings file: the data folder followed by string 197 (the doubled slash stays).
std::string GetSettingsFilePath();

// The framework profile of the application `appName` under the registry key `key`:
// <config>/<key>/<appName>.ini.
std::string GetAppProfilePath(const std::string& key, const std::string& appName);
