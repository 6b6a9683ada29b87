/*
 * Checks how a command-line string becomes a run mode with embedded options, and how an argument
 * array is joined into one string. Each table row goes through ChooseRunMode once, and mode,
 * window handle and game URL are all compared. JoinCommandLine has a test of its own.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    const char* cmd;
    RunMode mode;
    int hostWindow;
    const char* gameUrl;
};

// GoogleTest finds this overload by the argument's type and names a failing row by its command
// line instead of dumping the struct's bytes.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << '"' << c.cmd << '"';
}

class RunModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RunModeTable, ChoosesModeAndParsesOptions) {
    const ModeCase& c = GetParam();
    LaunchChoice choice = ChooseRunMode(c.cmd);
    EXPECT_EQ(choice.mode, c.mode) << '"' << c.cmd << '"';
    // The options are compared in every mode: "-gameurl=play" without a handle stays Normal and
    // still yields the URL "play".
    EXPECT_EQ(choice.embedded.hostWindow, c.hostWindow) << '"' << c.cmd << '"';
    EXPECT_EQ(choice.embedded.gameUrl, c.gameUrl) << '"' << c.cmd << '"';
}

// The order of the options matters. A "-u" at the end asks for confirmation, "-u" with a path
// after it removes, and "-d" with a path wins over a later "-u". The handle is the text between
// "-frameWnd=" and the next blank, so "-frameWnd=655" at the end of the line counts as none, and
// "-frameWnd= 42" reads an empty text as 0. A non-zero handle selects Embedded when no uninstall
// or update applies, even if it is negative or the URL is empty. The URL runs to the end of the
// line, blanks and quotes included.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunModeTable,
    ::testing::Values(ModeCase{"", RunMode::Normal, 0, ""}, ModeCase{"x", RunMode::Normal, 0, ""},
                      ModeCase{"-", RunMode::Normal, 0, ""}, ModeCase{"-d", RunMode::Normal, 0, ""},
                      ModeCase{"-u", RunMode::UninstallConfirm, 0, ""},
                      ModeCase{"-d /opt/tolvin", RunMode::UpdateApply, 0, ""},
                      ModeCase{"-d /opt/tolvin -u", RunMode::UpdateApply, 0, ""},
                      ModeCase{"-u /opt/x -u", RunMode::UninstallConfirm, 0, ""},
                      ModeCase{"-D /opt/tolvin", RunMode::Normal, 0, ""},
                      ModeCase{"/opt/tolvin -U", RunMode::Normal, 0, ""},
                      ModeCase{"\"/opt/my tolvin/tolvin\" -u", RunMode::UninstallConfirm, 0, ""},
                      ModeCase{"-u /opt/tolvin/tolvin", RunMode::UninstallRemove, 0, ""},
                      ModeCase{"/opt/tolvin -frameWnd=655 -gameurl=play?a=1 b", RunMode::Embedded, 655,
                               "play?a=1 b"},
                      ModeCase{"-frameWnd=655 -gameurl=\"q\" 'r'", RunMode::Embedded, 655, "\"q\" 'r'"},
                      ModeCase{"/opt/tolvin -frameWnd=655", RunMode::Normal, 0, ""},
                      ModeCase{"/opt/tolvin -frameWnd=0 -gameurl=play", RunMode::Normal, 0, "play"},
                      ModeCase{"/opt/tolvin -gameurl=play", RunMode::Normal, 0, "play"},
                      ModeCase{"-frameWnd=abc -gameurl=play", RunMode::Normal, 0, "play"},
                      ModeCase{"-frameWnd=+42 -gameurl=g", RunMode::Embedded, 42, "g"},
                      ModeCase{"-frameWnd=-42 -gameurl=g", RunMode::Embedded, -42, "g"},
                      ModeCase{"-frameWnd=\t42 -gameurl=g", RunMode::Embedded, 42, "g"},
                      ModeCase{"-frameWnd=42x7 -gameurl=g", RunMode::Embedded, 42, "g"},
                      ModeCase{"-frameWnd= 42 -gameurl=g", RunMode::Normal, 0, "g"},
                      ModeCase{"-frameWnd=99999999999 -gameurl=g", RunMode::Embedded, 2147483647, "g"},
                      ModeCase{"-frameWnd=-99999999999 -gameurl=g", RunMode::Embedded, -2147483647 - 1, "g"},
                      // Only the text after the handle is searched for the URL.
                      ModeCase{"-gameurl=early -frameWnd=7 x", RunMode::Embedded, 7, ""},
                      ModeCase{"-frameWnd=7 -gameurl=a -gameurl=b", RunMode::Embedded, 7, "a -gameurl=b"},
                      ModeCase{"-framewnd=7 -gameurl=g", RunMode::Normal, 0, "g"},
                      ModeCase{"-frameWnd=7 -GAMEURL=g", RunMode::Embedded, 7, ""},
                      // A uninstall or update line with embedded options keeps its own mode.
                      ModeCase{"-d /x -frameWnd=7 -gameurl=g", RunMode::UpdateApply, 7, "g"}));

// No quotes are added, so an argument with a blank inside, such as "/opt/my games/tolvin", cannot
// be told from two arguments afterwards.
TEST(JoinCommandLine, JoinsTheArgumentsAfterTheProgramWithSingleBlanks) {
    const char* none[] = {"tolvin"};
    EXPECT_EQ(JoinCommandLine(1, none), "");
    const char* args[] = {"tolvin", "-frameWnd=5", "-gameurl=http://h/p?a=1", "b"};
    EXPECT_EQ(JoinCommandLine(4, args), "-frameWnd=5 -gameurl=http://h/p?a=1 b");
    const char* blankInside[] = {"tolvin", "-u", "/opt/my games/tolvin"};
    EXPECT_EQ(JoinCommandLine(3, blankInside), "-u /opt/my games/tolvin");
}

}  // namespace
