/*
 * Checks reading and changing settings in INI text, first on strings and then on files.
 * FindProfileValue and SetProfileValue work on text in memory, so tables can state exact bytes
 * before and after. GetProfileString and WriteProfileString are tested on disk, where missing
 * files, permissions, length limits and damaged contents matter. The common rule is that a write
 * changes one key and leaves the other bytes alone.
 */
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TempHome.h"

namespace {

const std::string kDefaultFile =
    "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n"
    "[Setting]\r\nsoundoff=0\r\nautostart=0\r\nautologin=0\r\nscreenshots=Ctrl+Shift+A\r\n"
    "screentoggle=F10\r\nfullscreen=F11\r\n"
    "[Start]\r\nfirststart=1\r\n";

struct FindCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    // No value means that the key was not found; an empty string means that it is there with
    // nothing after the equals sign.
    std::optional<std::string> value;
};

class FindValue : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindValue, ReadsLikeTheProfileFunctions) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindProfileValue(c.text, c.section, c.key), c.value);
}

// Blanks around names and values are dropped, and so is a pair of quotes, but a lone quote belongs
// to the value. Of two equal keys the first wins, yet a repeated section is still searched: with k
// only in the second [A], 3 is found. A header without its closing bracket opens no section, so
// "[A]", "[B", "k=v" leaves k in A. The noise case passes its length, 17, because a plain literal
// would end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindValue,
    ::testing::Values(FindCase{"DefaultFile", kDefaultFile, "Start", "firststart", "1"},
                      FindCase{"EmptyValue", kDefaultFile, "Info", "code", ""},
                      FindCase{"ValueWithPlus", kDefaultFile, "Setting", "screenshots", "Ctrl+Shift+A"},
                      FindCase{"MissingKey", kDefaultFile, "Setting", "start", std::nullopt},
                      FindCase{"MissingSection", kDefaultFile, "Nope", "code", std::nullopt},
                      FindCase{"KeyOfOtherSection", kDefaultFile, "Info", "firststart", std::nullopt},
                      FindCase{"NamesIgnoreCase", kDefaultFile, "sTaRt", "FIRSTSTART", "1"},
                      FindCase{"BlanksAroundEverything", "  [ A ]  \n  k  =  v w  \n", "A", "k", "v w"},
                      FindCase{"QuotesDropped", "[A]\nk=\"quoted value\"\n", "A", "k", "quoted value"},
                      FindCase{"LoneQuoteKept", "[A]\nk=\"open\n", "A", "k", "\"open"},
                      FindCase{"LfOnly", "[A]\nk=v\n", "A", "k", "v"},
                      FindCase{"NoFinalNewline", "[A]\r\nk=v", "A", "k", "v"},
                      FindCase{"FirstDuplicateWins", "[A]\nk=1\nk=2\n[A]\nk=3\n", "A", "k", "1"},
                      FindCase{"SecondSectionCopyAlsoRead", "[A]\nx=1\n[B]\n[A]\nk=3\n", "A", "k", "3"},
                      FindCase{"EqualsInValue", "[A]\nk=a=b\n", "A", "k", "a=b"},
                      FindCase{"HeaderWithoutBracketIsNoSection", "[A]\n[B\nk=v\n", "A", "k", "v"},
                      FindCase{"HeaderWithoutBracketNotFound", "[B\nk=v\n", "B", "k", std::nullopt},
                      FindCase{"KeyBeforeAnySection", "k=v\n[A]\n", "A", "k", std::nullopt},
                      FindCase{"Utf8Value", "[A]\nname=青梧网\n", "A", "name", "青梧网"},
                      FindCase{"BinaryNoise", std::string("\x00\xff[A]\x01\n[A]\nk=v\n\x00\x00", 17), "A",
                               "k", "v"},
                      FindCase{"EmptyText", "", "A", "k", std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct SetCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class SetValue : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetValue, KeepsEveryOtherLine) {
    const SetCase& c = GetParam();
    EXPECT_EQ(SetProfileValue(c.before, c.section, c.key, c.value), c.after);
}

// A changed line is written anew from the caller's names, so "  K = old " becomes "k=v", but it
// keeps its own line end. A new key goes behind the section's last line that is not blank, and
// added lines end in CR LF even in an LF file. With k only in the second [A], the write adds k=2
// to the first; since reading takes the first match, the new value is the one found afterwards.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetValue,
    ::testing::Values(
        SetCase{"EmptyFile", "", "Setting", "start", "1001", "[Setting]\r\nstart=1001\r\n"},
        SetCase{"ReplaceInPlace", "[A]\r\nx=1\r\nk=old\r\ny=2\r\n", "A", "k", "new",
                "[A]\r\nx=1\r\nk=new\r\ny=2\r\n"},
        SetCase{"ReplaceMatchesCase", "[A]\r\n  K = old \r\n", "a", "k", "v", "[A]\r\nk=v\r\n"},
        SetCase{"AppendToSection", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
                "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
        SetCase{
            "AppendToDefaultSetting", kDefaultFile, "Setting", "start", "1001",
            "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\nautostart=0\r\nautologin=0\r\n"
            "screenshots=Ctrl+Shift+A\r\nscreentoggle=F10\r\nfullscreen=F11\r\nstart=1001\r\n"
            "[Start]\r\nfirststart=1\r\n"},
        SetCase{"AppendToLastSectionWithoutNewline", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        SetCase{"HeaderAtEndWithoutNewline", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
        SetCase{"NewSectionAtEnd", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        SetCase{"NewSectionAfterUnterminatedLine", "junk", "B", "k", "v", "junk\r\n[B]\r\nk=v\r\n"},
        SetCase{"LfFileKeepsItsLines", "[A]\nx=1\n", "A", "x", "2", "[A]\nx=2\n"},
        SetCase{"BrokenHeaderKept", "[A\nx=1\n", "A", "k", "v", "[A\nx=1\n[A]\r\nk=v\r\n"},
        SetCase{"OnlyFirstSectionCopyChanges", "[A]\r\n[B]\r\n[A]\r\nk=1\r\n", "A", "k", "2",
                "[A]\r\nk=2\r\n[B]\r\n[A]\r\nk=1\r\n"},
        SetCase{"BinaryBytesKept", std::string("\x00\x01\r\n[A]\r\n\xff=\xfe\r\n", 14), "A", "k", "v",
                std::string("\x00\x01\r\n[A]\r\n\xff=\xfe\r\nk=v\r\n", 19)}),
    [](const auto& info) { return info.param.name; });

TEST(SetValueRefuses, NamesAndValuesThatWouldBreakLines) {
    // Each entry would change how the file reads back: the first value would smuggle in a header
    // [B], and the key "a=b" would be read as key a. Such input gives no text at all, so nothing
    // half-changed can be saved.
    const char* bad[][3] = {{"A", "k", "a\r\n[B]"}, {"A", "k\n", "v"}, {"A]", "k", "v"}, {"A\n", "k", "v"},
                            {"A", "", "v"},         {"A", "a=b", "v"}, {"A", "[k", "v"}};
    for (const auto& b : bad) {
        EXPECT_EQ(SetProfileValue("[A]\r\nk=1\r\n", b[0], b[1], b[2]), std::nullopt) << b[0] << "/" << b[1];
    }
    // The explicit length carries the zero byte into the value; a plain C string would end before
    // it and be accepted as "a".
    EXPECT_EQ(SetProfileValue("", "A", "k", std::string_view("a\0b", 3)), std::nullopt);
}

class ProfileFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTempFolder("profile"); }
    void TearDown() override { RemoveTree(m_folder); }
    std::string m_folder;
};

TEST_F(ProfileFileOnDisk, MissingFileGivesFallbackAndWriteCreatesIt) {
    std::string path = m_folder + "/settings.ini";
    EXPECT_EQ(GetProfileString(path, "Start", "firststart", "0"), "0");
    ASSERT_TRUE(WriteProfileString(path, "Start", "firststart", "0"));
    EXPECT_EQ(ReadTextFile(path), "[Start]\r\nfirststart=0\r\n");
    // The fallback differs from the stored value, so the "0" must come from the file.
    EXPECT_EQ(GetProfileString(path, "Start", "firststart", "x"), "0");
}

TEST_F(ProfileFileOnDisk, NeverCreatesFolders) {
    std::string path = m_folder + "/missing/deeper/settings.ini";
    // The write reports failure instead of building the path, and reading the same path still
    // gives the fallback.
    EXPECT_FALSE(WriteProfileString(path, "A", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/missing"));
    EXPECT_EQ(GetProfileString(path, "A", "k", "fallback"), "fallback");
}

TEST_F(ProfileFileOnDisk, LongValuesAreCutTo259CharactersOnRead) {
    std::string path = m_folder + "/settings.ini";
    ASSERT_TRUE(WriteProfileString(path, "A", "ascii", std::string(300, 'x')));
    EXPECT_EQ(GetProfileString(path, "A", "ascii", ""), std::string(259, 'x'));
    std::string han;
    for (int i = 0; i < 300; ++i)
        han += "砚";
    ASSERT_TRUE(WriteProfileString(path, "A", "han", han));
    // The limit counts characters, not bytes: this one takes three bytes in UTF-8, so 259 of them
    // are 777 bytes and none is cut in half.
    EXPECT_EQ(GetProfileString(path, "A", "han", ""), han.substr(0, 259 * 3));
    // The fallback is cut to the same length as a stored value.
    EXPECT_EQ(GetProfileString(path, "A", "missing", std::string(300, 'f')), std::string(259, 'f'));
}

TEST_F(ProfileFileOnDisk, WriteReplacesAtomicallyAndKeepsMode) {
    std::string path = m_folder + "/settings.ini";
    WriteTextFile(path, "[A]\r\nk=1\r\n");
    // A mode that a newly created file would hardly get by default shows that the old file's mode
    // is carried over.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteProfileString(path, "A", "k", "2"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_folder))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left behind";
}

TEST_F(ProfileFileOnDisk, HostileFilesKeepTheirOtherKeys) {
    // Four MiB on a single line, far beyond what a fixed line buffer would hold.
    std::string huge(4 << 20, 'z');
    std::string binary;
    // 37 is odd, so any 256 steps in a row give each byte value once; 4096 steps go through them
    // all 16 times, zero bytes and line ends included.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>(i * 37);
    struct Hostile {
        const char* name;
        std::string text;
    };
    const Hostile files[] = {
        {"huge line", "[A]\r\nkeep=1\r\nbig=" + huge + "\r\n"},
        {"binary", "[A]\r\nkeep=1\r\n" + binary},
        {"no bracket", "[A]\r\nkeep=1\r\n[B\r\nx=2\r\n"},
        {"not ini", "<html><body>keep=1</body></html>\n"},
    };
    for (const Hostile& f : files) {
        std::string path = m_folder + "/hostile.ini";
        WriteTextFile(path, f.text);
        ASSERT_TRUE(WriteProfileString(path, "A", "new", "v")) << f.name;
        std::string after = ReadTextFile(path);
        // rfind with position 0 tests only the start of the text. The new key must therefore come
        // after all the old bytes, either at the end of section A or in a new section.
        EXPECT_EQ(after.rfind(f.text, 0), 0u) << f.name << ": the old bytes stay in front";
        EXPECT_EQ(GetProfileString(path, "A", "new", ""), "v") << f.name;
    }
}

TEST_F(ProfileFileOnDisk, UnreadableFileIsNeverReplaced) {
    // Permission bits do not stop root from reading, so the case cannot be set up there.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string path = m_folder + "/locked.ini";
    WriteTextFile(path, "[A]\r\nk=1\r\n");
    // Write-only: the old text cannot be read, though the folder would still allow a rename over
    // it. Treating the failed read as an empty file would lose k=1.
    chmod(path.c_str(), 0200);
    EXPECT_FALSE(WriteProfileString(path, "A", "j", "2"));
    // Readable again, so that the test itself can check the contents.
    chmod(path.c_str(), 0600);
    EXPECT_EQ(ReadTextFile(path), "[A]\r\nk=1\r\n");
}

}  // namespace
