/*
 * Captures the running executable's path and version once and hands out that same record.
 */
#include "app/RunningProgram.h"

#include "app/FileVersion.h"
#include "platform/system/Processes.h"

namespace {

RunningProgram ReadRunningProgram() {
    std::string path = RunningExecutablePath();
    std::string version = GetFileVersionString(path);
    return {std::move(path), std::move(version)};
}

}  // namespace

const RunningProgram& ThisProgram() {
    // The language runs this initialisation once, even when several threads make the first call
    // together.
    static const RunningProgram program = ReadRunningProgram();
    return program;
}
