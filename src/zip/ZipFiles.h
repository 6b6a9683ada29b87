#pragma once

#include <string>
#include <string_view>

#include "platform/core/UniqueFd.h"
#include "zip/ZipEntryInfo.h"

// The file-system side of extraction. Paths here use '/' only. Targets are reached
// from an open folder, one folder at a time, so that what a path element names cannot
// change between the check and the use.

// Opens the folder `path` to walk below it, after making it when it is missing (that
// one level only).
UniqueFd OpenRootFolder(const std::string& path);

// Opens `path` below the open folder `parent`, element by element, making each missing
// one. Empty and "." elements are passed over. A symbolic link on the way is followed
// only with `followLinks`; otherwise the walk ends there. Nothing when an element
// cannot be opened or made.
UniqueFd OpenFolderPath(int parent, std::string_view path, bool followLinks);

// Opens `name` in the open folder `folder` for writing, created or emptied. A symbolic
// link in its place is never followed. Read-only members get no write bits.
UniqueFd CreateTargetFile(int folder, const std::string& name, bool readOnly);

// Sets the last-access and last-write times; Linux keeps no settable creation time.
bool SetFileTimes(int fd, FileTime accessTime, FileTime writeTime);
