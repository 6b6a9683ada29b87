#pragma once

#include <chrono>
#include <string>

#include "platform/core/UniqueFd.h"

// An exclusive advisory lock (flock) on the file at `path`, held until the returned
// descriptor closes, at the latest when the process ends. The descriptor is not
// handed to child processes. Empty when the file cannot be opened or another
// process holds the lock already.
UniqueFd LockFile(const std::string& path);

// Waits until no other process holds such a lock on `path`, at most `deadline`.
// False when the deadline passed first or the file cannot be opened. A wait that the
// deadline cut short leaves a thread waiting for the lock until the process ends.
bool WaitUntilUnlocked(const std::string& path, std::chrono::milliseconds deadline);
