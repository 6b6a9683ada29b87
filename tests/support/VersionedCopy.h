#pragma once

#include <string>

// A copy of the executable `exe` at `path` whose version record says `version`, made
// with objcopy as a build of another version would carry it. Empty when that failed.
std::string CopyWithVersion(const std::string& exe, const std::string& path, const std::string& version);
