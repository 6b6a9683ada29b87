#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TempHome.h"

namespace {

struct ProcessCase {
    std::vector<std::string> args;
    const char* mode;
    bool fails = false;  // ends with a non-zero code and a message of its own
};

void PrintTo(const ProcessCase& c, std::ostream* out) {
    for (const std::string& arg : c.args)
        *out << arg << ' ';
}

class RunModeProcess : public ::testing::TestWithParam<ProcessCase> {};

// Without a display every mode ends at once: the remover quietly, after its trash work, and
// the modes that need a window with a message (an update of a program in a missing folder
// goes on as a normal start after its log work).
// "{missing}" stands for a path in a missing folder of the temporary home.
TEST_P(RunModeProcess, ChoosesTheModeAndEndsWithoutAWindow) {
    std::vector<std::string> argv{TOLVIN_EXE};
    for (std::string arg : GetParam().args) {
        if (arg == "{missing}") arg = TempHomeFolder() + "/missing/tolvin";
        argv.push_back(arg);
    }
    ProcessResult r = ChildProcess::Run(argv, {"G_MESSAGES_DEBUG=tolvin", "DISPLAY=:0.invalid"});
    EXPECT_NE(r.output.find(std::string("run mode: ") + GetParam().mode), std::string::npos) << r.output;
    if (GetParam().fails) {
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("tolvin: "), std::string::npos) << r.output;
    } else {
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunModeProcess,
    ::testing::Values(ProcessCase{{}, "normal", true}, ProcessCase{{"-d"}, "normal", true},
                      ProcessCase{{"-d", "{missing}"}, "update-apply", true},
                      ProcessCase{{"-u"}, "uninstall-confirm", true},
                      ProcessCase{{"-u", "{missing}"}, "uninstall-remove"},
                      ProcessCase{{"-frameWnd=655", "-gameurl=play?a=1", "b"}, "embedded", true},
                      ProcessCase{{"-frameWnd=655"}, "normal", true}));

}  // namespace
