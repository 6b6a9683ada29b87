#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/TempHome.h"

namespace {

struct NameCase {
    const char* name;
    const char* copyAs;  // the executable is started from a copy of this name, else from itself
    const char* linkAs;  // ... through a symbolic link of this name
    const char* argv0;   // ... with this program name, else with the path it is started from
    const char* appName;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplicationName : public ::testing::TestWithParam<NameCase> {};

// The framework profile is named after the executable's own file, however the
// process was started: neither a link nor the program name a caller passes renames it.
TEST_P(ApplicationName, IsTheExecutablesOwnFileName) {
    const NameCase& c = GetParam();
    std::string folder = MakeTempFolder("bin");
    std::string program = TOLVIN_EXE;
    if (c.copyAs != nullptr) {
        program = folder + "/" + c.copyAs;
        ASSERT_TRUE(std::filesystem::copy_file(TOLVIN_EXE, program));
    }
    std::string started = program;
    if (c.linkAs != nullptr) {
        started = folder + "/" + c.linkAs;
        ASSERT_EQ(symlink(program.c_str(), started.c_str()), 0);
    }
    std::string argv0 = c.argv0 != nullptr ? c.argv0 : started;
    ProcessResult r = ChildProcess::Run({"/bin/bash", "-c", "exec -a \"$0\" \"$1\"", argv0, started},
                                        {"G_MESSAGES_DEBUG=tolvin", "DISPLAY=:0.invalid"});
    // The normal mode then ends for want of a display.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::string profile = TempHomeFolder() + "/.config/qingwtolvin/" + c.appName + ".ini";
    EXPECT_NE(r.output.find("framework profile: " + profile + "\n"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Starts, ApplicationName,
                         ::testing::Values(NameCase{"ThroughALink", nullptr, "launcher", nullptr, "tolvin"},
                                           NameCase{"UnderAnotherProgramName", nullptr, nullptr, "pretender",
                                                    "tolvin"},
                                           NameCase{"ACopyThroughALinkUnderAnotherName", "tolvin-beta",
                                                    "launcher", "pretender", "tolvin-beta"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
