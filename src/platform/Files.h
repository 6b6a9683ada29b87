#pragma once

#include <optional>
#include <string>
#include <string_view>

bool FileExists(const std::string& path);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file beside `path` and renames it over `path`. Never creates
// folders. A new file is readable by its owner only; a replaced one keeps its mode.
bool ReplaceFileAtomically(const std::string& path, std::string_view contents);
