#pragma once

#include <string>

// The running executable as it was when this process started. An update or a newer
// copy may replace that file while we run; /proc/self/exe then names a deleted file,
// which can neither be started again nor tell its version.
struct RunningProgram {
    std::string path;     // empty when unknown
    std::string version;  // GetFileVersionString of that file
};

// Read at the first call, which main makes before anything else, and the same for the
// rest of the run.
const RunningProgram& ThisProgram();
