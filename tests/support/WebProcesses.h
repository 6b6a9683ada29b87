#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

// The web engine's web processes (WebKitWebProcess) that process `parent` started, as the
// system lists them.
std::vector<pid_t> WebProcessesOf(pid_t parent);

// Ends them as a crash or the kernel's out-of-memory killer would (SIGKILL); true when there
// was at least one.
bool KillWebProcessesOf(pid_t parent);

// Makes this process the one that the orphans of its descendants go to, so that a test can
// see how the web processes of a client ended once the client has gone.
void AdoptOrphans();

// Whether the client, which has ended, ended `pid`, one of its web processes, as it went:
// the process was killed, or the client reaped it itself. False when it ended by itself or
// crashed, or still runs after `deadline`. Needs AdoptOrphans before the client ends.
bool EndedWithItsClient(pid_t pid, std::chrono::milliseconds deadline);
