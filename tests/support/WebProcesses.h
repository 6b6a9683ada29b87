#pragma once

#include <sys/types.h>

#include <vector>

// The web engine's web processes (WebKitWebProcess) that process `parent` started, as the
// system lists them.
std::vector<pid_t> WebProcessesOf(pid_t parent);

// Ends them as a crash or the kernel's out-of-memory killer would (SIGKILL); true when there
// was at least one.
bool KillWebProcessesOf(pid_t parent);
