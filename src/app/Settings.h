#pragma once

#include <string>
#include <string_view>

// Values of the per-user settings file (see GetSettingsFilePath). A missing file,
// section or key gives `fallback`; values are cut to 259 characters.
std::string ReadSetting(std::string_view section, std::string_view key, std::string_view fallback);

// Creates the file, section and key as needed, never the folder. Failure is silent
// for callers; the result is for tests.
bool WriteSetting(std::string_view section, std::string_view key, std::string_view value);
