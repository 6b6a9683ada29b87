#pragma once

#include <optional>
#include <string>
#include <string_view>

bool FileExists(const std::string& path);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file beside the file and renames it over that file; a symbolic
// link in `path` is written through, so the link stays and its target is replaced in
// the target's folder. Never creates folders. A file whose mode bits give us no write
// permission is left alone (false), like a file with the read-only attribute. A new
// file is readable by its owner only; a replaced one keeps its mode.
bool ReplaceFileAtomically(const std::string& path, std::string_view contents);
