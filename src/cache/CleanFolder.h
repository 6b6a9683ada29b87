#pragma once

#include <string>

// Empties the folder at `path` bottom-up and keeps the folder itself. Files named
// "desktop.ini" (in any case) stay, and so do the folders that hold them; a folder
// without write permission gets it first, so that its entries can go; a symbolic link
// is removed as a link, its target never touched. Each folder's start, each removed
// file and each failed removal is traced. False when `path` cannot be listed.
bool CleanFolder(const std::string& path);
