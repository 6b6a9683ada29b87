#include "app/RunningProgram.h"

#include <gtest/gtest.h>

#include "app/FileVersion.h"
#include "platform/system/Processes.h"

namespace {

// What the process started from, read once: later calls give the same, whatever has
// become of the file since.
TEST(RunningProgram, IsTheFileThatStartedThisProcessReadOnce) {
    const RunningProgram& program = ThisProgram();
    EXPECT_EQ(program.path, RunningExecutablePath());
    EXPECT_EQ(program.version, GetFileVersionString(program.path));
    EXPECT_EQ(program.version, kNoVersionText) << "the test program carries no version record";
    EXPECT_EQ(&ThisProgram(), &program);
}

}  // namespace
