#pragma once

#include <string>
#include <string_view>

// The executable to replace: the command line from its fourth character on, taken
// literally (quotes included).
std::string UpdateTargetOf(std::string_view cmd);

// Copies `ownPath` over `target` and writes the update log's lines: the target's MD5
// and version and a separator on success, the copy's errno and a separator on
// failure. True when the copy succeeded.
bool ApplyUpdate(const std::string& ownPath, const std::string& target);

// The update-apply mode for command line `cmd`: on success starts the target without
// arguments and ends the process at once with exit code 0. Returns only after a
// failure, and the caller then goes on as an ordinary start.
void RunUpdateApplyMode(std::string_view cmd);
