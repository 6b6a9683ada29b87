#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

// Empties the folder at `path` bottom-up and keeps the folder itself. Files named
// "desktop.ini" (in any case) stay, and so do the folders that hold them; a folder
// without write permission gets it first, so that its entries can go; a symbolic link
// is removed as a link, its target never touched. Each folder's start, each removed
// file and each failed removal is traced. False when `path` cannot be listed. Once
// `stop` is requested, no further entry goes.
bool CleanFolder(const std::string& path, std::stop_token stop = {});

// The bytes that the files below `path` take on disk (their allocated blocks), links not
// followed; 0 when it cannot be listed.
std::uint64_t FolderBytes(const std::string& path);
