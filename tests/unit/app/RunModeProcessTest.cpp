#include <gtest/gtest.h>

#include "support/Process.h"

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

// Modes whose work is not there yet end at once with exit code 0 and open no window;
// the embedded mode cannot find its host without a display and says so.
TEST_P(RunModeProcess, ChoosesTheModeAndEndsWithoutAWindow) {
    std::vector<std::string> argv{TOLVIN_EXE};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    ProcessResult r = RunProcess(argv, {"G_MESSAGES_DEBUG=tolvin", "DISPLAY=:0.invalid"});
    EXPECT_NE(r.output.find(std::string("run mode: ") + GetParam().mode), std::string::npos) << r.output;
    if (GetParam().fails) {
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("tolvin: "), std::string::npos) << r.output;
    } else {
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, RunModeProcess,
                         ::testing::Values(ProcessCase{{}, "normal"}, ProcessCase{{"-d"}, "normal"},
                                           ProcessCase{{"-d", "/opt/tolvin"}, "update-apply"},
                                           ProcessCase{{"-u"}, "uninstall-confirm"},
                                           ProcessCase{{"-u", "/opt/tolvin"}, "uninstall-remove"},
                                           ProcessCase{
                                               {"-frameWnd=655", "-gameurl=play?a=1", "b"}, "embedded", true},
                                           ProcessCase{{"-frameWnd=655"}, "normal"}));

}  // namespace
