#pragma once

#include <string>

// Copies the file `from` over `to`: the bytes go into a temporary file beside `to`,
// which is then renamed over it, so a running `to` never blocks the copy and a crash
// never leaves a half-written file. The result keeps the mode of the file it replaces
// (a new one takes the mode of `from`); a symbolic link at `to` is followed. Never
// creates folders. 0 on success, else the errno of the step that failed.
int CopyFileOver(const std::string& from, const std::string& to);
