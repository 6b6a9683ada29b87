#pragma once

#include <string>

// A folder of our own for the files a fuzz target writes: below $TMPDIR (or /tmp),
// made at the first call, the same folder for the life of the process.
const std::string& FuzzSandbox();

// Removes everything below `folder` and the folder itself, never following a link.
void RemoveFuzzTree(const std::string& folder);
