#pragma once

#include <string>

// What GetFileVersionString gives for a file without a version record.
inline constexpr const char* kNoVersionText = "None VerSion Supprot";

// The version text of the file at `path` ("1.0.0.1" for this build's executable):
// empty when no file is there, kNoVersionText when it carries no version record.
std::string GetFileVersionString(const std::string& path);
