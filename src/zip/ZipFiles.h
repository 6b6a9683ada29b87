#pragma once

#include <string>

#include "platform/UniqueFd.h"
#include "zip/ZipEntryInfo.h"

// The file-system side of extraction. Paths here use '/' only.

// Creates `root` when it is given and missing (one level), then every missing level
// of `path` below it. Failures are ignored; callers look at the result themselves.
void EnsureFolderPath(const std::string& root, const std::string& path);

bool IsFolder(const std::string& path);

// Opens `path` for writing, created or emptied. A symbolic link in its place is never
// followed. Read-only members get no write bits.
UniqueFd CreateTargetFile(const std::string& path, bool readOnly);

// Sets the last-access and last-write times; Linux keeps no settable creation time.
bool SetFileTimes(int fd, FileTime accessTime, FileTime writeTime);
