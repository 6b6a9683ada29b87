/*
 * Checks that TrayTipText cuts a title to at most 127 characters, counted as code points rather
 * than bytes, and repairs invalid UTF-8 on the way.
 */
#include "platform/tray/TrayTip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct Tip {
    const char* name;
    std::string title;
    std::string tip;
};

void PrintTo(const Tip& t, std::ostream* out) {
    *out << t.name;
}

// In the mixed case x and 127 three-byte characters make 128, so the last one goes. A repair puts
// in U+FFFD, which counts as one character: 126 letters and a sequence cut short come out as
// exactly 127.
const Tip kTips[] = {
    {"ShortTitleWhole", "《砚屿》微端", "《砚屿》微端"},
    {"Empty", "", ""},
    {"AsciiAtTheLimitWhole", Repeat("a", 127), Repeat("a", 127)},
    {"AsciiCutAtTheLimit", Repeat("a", 200), Repeat("a", 127)},
    // Three bytes a character: a byte count would cut at 42 characters, or inside one.
    {"ChineseCutByCharacters", Repeat("砚", 130), Repeat("砚", 127)},
    {"MixedCutByCharacters", "x" + Repeat("屿", 127), "x" + Repeat("屿", 126)},
    {"FourByteCharactersWhole", Repeat("\xF0\x9F\x8C\x8A", 128), Repeat("\xF0\x9F\x8C\x8A", 127)},
    {"BrokenBytesRepaired",
     "a\xFF"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"SequenceCutShortRepaired", Repeat("a", 126) + "\xE7\xA0", Repeat("a", 126) + "\xEF\xBF\xBD"},
};

class TrayTips : public ::testing::TestWithParam<Tip> {};

TEST_P(TrayTips, HoldWholeCharactersUpToTheLimit) {
    EXPECT_EQ(TrayTipText(GetParam().title), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(TrayTip, TrayTips, ::testing::ValuesIn(kTips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
