/*
 * Table-driven tests for the two steps an archive entry name goes through: CleanEntryName, which
 * strips whatever could lead out of the target folder, and DecodeEntryName, which turns raw bytes
 * into valid UTF-8. Each table row becomes a test of its own, so a failure points at one input.
 */
#include "zip/ZipNames.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* raw;
    const char* cleaned;
};

class CleanEntryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CleanEntryNameTest, NeverClimbsOutOfTheBaseFolder) {
    EXPECT_EQ(CleanEntryName(GetParam().raw), GetParam().cleaned);
}

// The rows fit one rule: drop everything through the last colon or last ".." that a separator
// follows, then any leading separators. So "a/../../b" gives "b", while "a/.." stays, having no
// separator after the dots.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanEntryNameTest,
    ::testing::Values(NameCase{"normal/sub/file.txt", "normal/sub/file.txt"},
                      NameCase{"C:\\x\\y.txt", "x\\y.txt"}, NameCase{"a/../../b", "b"}, NameCase{"../b", "b"},
                      NameCase{"..\\b", "b"}, NameCase{"/etc/passwd", "etc/passwd"},
                      NameCase{"\\\\server\\share\\f", "server\\share\\f"}, NameCase{"C:/../x", "x"},
                      NameCase{"c:d:e", "e"}, NameCase{"a\\..\\b", "b"}, NameCase{"a\\../b", "b"},
                      NameCase{"a/..\\b", "b"}, NameCase{"x/y/../../../z", "z"},
                      NameCase{"..\\..\\..\\windows\\f", "windows\\f"}, NameCase{"../..\\../x", "x"},
                      NameCase{"C:", ""}, NameCase{"/", ""}, NameCase{"../", ""}, NameCase{"\\..\\", ""},
                      NameCase{"...\\x", "...\\x"}, NameCase{"a/..", "a/.."}, NameCase{"dir/", "dir/"},
                      NameCase{"\xE7\xA0\x9A:x", "x"}, NameCase{"a:b/c", "b/c"}, NameCase{"..x/y", "..x/y"}));

// std::string rather than const char*, because one row holds a NUL inside its text.
struct DecodeCase {
    std::string raw;
    std::string text;
};

class DecodeEntryNameTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeEntryNameTest, ReadsUtf8AndReplacesWhatIsNot) {
    EXPECT_EQ(DecodeEntryName(GetParam().raw), GetParam().text);
}

// U+FFFD in UTF-8; the rows below expect one for each rejected byte, so a cut-off two-byte
// sequence gives two.
const std::string kReplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Names, DecodeEntryNameTest,
    ::testing::Values(DecodeCase{"plain.txt", "plain.txt"},
                      DecodeCase{"\xE7\xA0\x9A.ini", "\xE7\xA0\x9A.ini"},
                      DecodeCase{std::string("cut\0/../x", 9), "cut"}, DecodeCase{"\xFF", kReplacement},
                      // An overlong '/' must not turn into a separator.
                      DecodeCase{"\xC0\xAF", kReplacement + kReplacement},
                      DecodeCase{"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
                      DecodeCase{"\xE7\xA0", kReplacement + kReplacement},
                      DecodeCase{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}));

}  // namespace
