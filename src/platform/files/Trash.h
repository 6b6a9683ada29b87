#pragma once

#include <string>

// Moves a file or a folder with everything in it to the freedesktop Trash; where its
// file system has no trash, deletes it instead. False when nothing was removed (the
// path is missing, locked or not ours to change).
bool MoveToTrash(const std::string& path);

// Deletes a file or a folder with everything in it, for good. Symbolic links are
// removed, never followed. False when something could not be deleted.
bool DeleteTree(const std::string& path);

// Whether the folder holds nothing; also true when it cannot be listed or is missing.
bool IsFolderEmpty(const std::string& path);
