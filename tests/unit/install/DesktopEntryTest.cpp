/*
 * Checks the text of desktop entries from the smallest piece up: quoting one Exec argument,
 * escaping a value, then whole entries. Whole entries are written to a temporary folder, passed to
 * the external validator and read back, so that quoting and escaping are also tested together. A
 * last test ties the window class to the program's file name.
 */
#include "install/DesktopEntry.h"

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/DesktopEntryReader.h"
#include "support/TempHome.h"

namespace {

struct QuoteCase {
    const char* argument;
    const char* quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << c.argument;
}

class ExecQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecQuoting, QuotesReservedCharactersForLaunchers) {
    EXPECT_EQ(QuoteExecArgument(GetParam().argument), GetParam().quoted);
}

// A blank, a quote, a dollar, a backtick, a backslash or a semicolon puts the argument in double
// quotes, and inside them the double quote, dollar, backtick and backslash also get a backslash. A
// percent sign is doubled, since launchers read it as a field code, but does not call for quotes
// by itself: /a%f becomes /a%%f. An empty argument must become a pair of quotes, or it would
// vanish from the line.
INSTANTIATE_TEST_SUITE_P(Arguments, ExecQuoting,
                         ::testing::Values(QuoteCase{"/home/ann/.local/share/qingwtolvin/tolvin/tolvin",
                                                     "/home/ann/.local/share/qingwtolvin/tolvin/tolvin"},
                                           QuoteCase{"-u", "-u"}, QuoteCase{"1", "1"}, QuoteCase{"", "\"\""},
                                           QuoteCase{"/home/ann b/tolvin", "\"/home/ann b/tolvin\""},
                                           QuoteCase{"/a\"b", "\"/a\\\"b\""},
                                           QuoteCase{"/a$HOME", "\"/a\\$HOME\""},
                                           QuoteCase{"/a`id`", "\"/a\\`id\\`\""},
                                           QuoteCase{"/a\\b", "\"/a\\\\b\""}, QuoteCase{"/a;b", "\"/a;b\""},
                                           QuoteCase{"/a'b", "\"/a'b\""}, QuoteCase{"/a%f", "/a%%f"},
                                           QuoteCase{"/a b%u", "\"/a b%%u\""},
                                           QuoteCase{"/砚屿/tolvin", "/砚屿/tolvin"}));

TEST(DesktopValues, EscapeBackslashesAndControlCharacters) {
    EXPECT_EQ(EscapeDesktopValue("plain 砚屿"), "plain 砚屿");
    // Only the leading blank is written as \s, because readers may drop it; the one inside "plain
    // 砚屿" stays.
    EXPECT_EQ(EscapeDesktopValue(" lead"), "\\slead");
    EXPECT_EQ(EscapeDesktopValue("a\\b"), "a\\\\b");
    EXPECT_EQ(EscapeDesktopValue("a\nb\tc\rd"), "a\\nb\\tc\\rd");
}

// Each entry goes through the freedesktop project's own validator, and its Exec line
// reads back as exactly the program and its argument.
class DesktopEntryText : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { m_folder = MakeTempFolder("entries"); }
    void TearDown() override { RemoveTree(m_folder); }
    std::string m_folder;
};

TEST_P(DesktopEntryText, PassesTheValidatorAndStartsExactlyTheProgram) {
    const std::string program = std::string(GetParam()) + "/tolvin";
    std::string text = FormatDesktopEntry("卸载-《砚屿》", {program, "-u"}, "/x/res/uninstall.ico");
    std::string path = m_folder + "/卸载-《砚屿》.desktop";
    // The validator works on a file and expects its name to end in .desktop.
    WriteTextFile(path, text);
    ProcessResult check = ChildProcess::Run({"/usr/bin/desktop-file-validate", path});
    EXPECT_EQ(check.exitCode, 0) << check.output << "\n" << text;
    // Warnings can come with exit code 0, so the output has to be empty as well.
    EXPECT_EQ(check.output, "") << text;
    // The line breaks on both sides pin the whole line, so a longer value or another key ending in
    // Name does not match.
    EXPECT_NE(text.find("\nName=卸载-《砚屿》\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=/x/res/uninstall.ico\n"), std::string::npos) << text;

    EXPECT_EQ(ExecArguments(path), (std::vector<std::string>{program, "-u"}));
}

// The folder a\nn holds a real backslash followed by the letter n. It passes through both quoting
// and value escaping, and must not come back as a line break.
INSTANTIATE_TEST_SUITE_P(Folders, DesktopEntryText,
                         ::testing::Values("/home/ann/.local/share/qingwtolvin/tolvin",
                                           "/home/ann b/.local/share/qingwtolvin/tolvin", "/home/a\"nn",
                                           "/home/$ann`x`", "/home/a\\nn", "/home/50%off", "/home/砚 屿"));

// Docks tie a running window to its launcher by the window's class, which the toolkit
// makes from the program file's name with its first letter in capitals.
TEST(DesktopEntryWindowClass, IsTheClassOfTheProgramsWindows) {
    const struct {
        const char* program;
        const char* windowClass;
    } cases[] = {
        {"/home/ann/.local/share/qingwtolvin/tolvin/tolvin", "Tolvin"},
        {"/home/ann/bin/tolvin-beta", "Tolvin-beta"},
        {"/home/ann/bin/Tolvin", "Tolvin"},
        {"/home/ann/bin/砚屿", "砚屿"},
    };
    for (const auto& c : cases) {
        std::string text = FormatDesktopEntry("《砚屿》", {c.program, "1"}, "/x/res/tolvin.png");
        // With the closing line break, "Tolvin" cannot be satisfied by "Tolvin-beta".
        EXPECT_NE(text.find(std::string("\nStartupWMClass=") + c.windowClass + "\n"), std::string::npos)
            << text;
    }
}

}  // namespace
