#pragma once

#include <optional>
#include <string>

// The MD5 digest of the whole file at `path` as 32 lower-case hexadecimal digits, read
// in pieces (never the whole file in memory); nothing when it cannot be read.
std::optional<std::string> FileMd5(const std::string& path);
