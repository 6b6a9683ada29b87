/*
 * Checks the reading and writing of settings kept as INI text, first on strings and then on files.
 * FindProfileValue and SetProfileValue go from text to result, so tables of cases cover them.
 * GetProfileString and WriteProfileString work in a temporary folder that the fixture makes for
 * each test and removes afterwards; there links, file modes and the folder's entries count as well
 * as the contents. Refusals are tested too: names or values that would break the lines, and files
 * that are read-only or cannot be read.
 */
#include "platform/files/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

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
    std::optional<std::string> value;
};

class FindValue : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindValue, ReadsLikeTheProfileFunctions) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindProfileValue(c.text, c.section, c.key), c.value);
}

// Names compare without case and without the blanks around them. One matching pair of quotes
// around a value is dropped, so "'both'" keeps its inner pair, while a lone or mismatched quote
// stays. Of sections with the same name only the first is searched: with k=3 in the second [A]
// alone, the key is not found. The line [B lacks its bracket and opens no section, so the k=v
// after it still belongs to [A]. BinaryNoise gives its length, 17, to keep the zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindValue,
    ::testing::Values(
        FindCase{"DefaultFile", kDefaultFile, "Start", "firststart", "1"},
        FindCase{"EmptyValue", kDefaultFile, "Info", "code", ""},
        FindCase{"ValueWithPlus", kDefaultFile, "Setting", "screenshots", "Ctrl+Shift+A"},
        FindCase{"MissingKey", kDefaultFile, "Setting", "start", std::nullopt},
        FindCase{"MissingSection", kDefaultFile, "Nope", "code", std::nullopt},
        FindCase{"KeyOfOtherSection", kDefaultFile, "Info", "firststart", std::nullopt},
        FindCase{"NamesIgnoreCase", kDefaultFile, "sTaRt", "FIRSTSTART", "1"},
        FindCase{"BlanksAroundTheAskedNames", kDefaultFile, " Start\t", "\tfirststart ", "1"},
        FindCase{"BlanksAroundEverything", "  [ A ]  \n  k  =  v w  \n", "A", "k", "v w"},
        FindCase{"QuotesDropped", "[A]\nk=\"quoted value\"\n", "A", "k", "quoted value"},
        FindCase{"SingleQuotesDropped", "[A]\nk='quoted value'\n", "A", "k", "quoted value"},
        FindCase{"OnlyOnePairDropped", "[A]\nk=\"'both'\"\n", "A", "k", "'both'"},
        FindCase{"EmptyQuotes", "[A]\nk=''\n", "A", "k", ""},
        FindCase{"LoneQuoteKept", "[A]\nk=\"open\n", "A", "k", "\"open"},
        FindCase{"LoneSingleQuoteKept", "[A]\nk='\n", "A", "k", "'"},
        FindCase{"MismatchedQuotesKept", "[A]\nk='mixed\"\n", "A", "k", "'mixed\""},
        FindCase{"LfOnly", "[A]\nk=v\n", "A", "k", "v"},
        FindCase{"NoFinalNewline", "[A]\r\nk=v", "A", "k", "v"},
        FindCase{"FirstDuplicateWins", "[A]\nk=1\nk=2\n[A]\nk=3\n", "A", "k", "1"},
        FindCase{"SecondSectionCopyIgnored", "[A]\nx=1\n[B]\n[A]\nk=3\n", "A", "k", std::nullopt},
        FindCase{"FirstSectionCopyRead", "[A]\nk=1\n[B]\n[a]\nk=3\n", "A", "k", "1"},
        FindCase{"EqualsInValue", "[A]\nk=a=b\n", "A", "k", "a=b"},
        FindCase{"HeaderWithoutBracketIsNoSection", "[A]\n[B\nk=v\n", "A", "k", "v"},
        FindCase{"HeaderWithoutBracketNotFound", "[B\nk=v\n", "B", "k", std::nullopt},
        FindCase{"KeyBeforeAnySection", "k=v\n[A]\n", "A", "k", std::nullopt},
        FindCase{"Utf8Value", "[A]\nname=青梧网\n", "A", "name", "青梧网"},
        FindCase{"BinaryNoise", std::string("\x00\xff[A]\x01\n[A]\nk=v\n\x00\x00", 17), "A", "k", "v"},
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

// An existing key is replaced on its own line and takes the asked spelling, so "  K = old "
// becomes k=v. A new key goes after the last line of its section that is not blank, ahead of the
// empty line before [B]. Added lines end in CRLF even among LF lines, while a replaced line keeps
// its own end. An unterminated last line is ended first; otherwise "junk" and "[B]" would run
// together.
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
    // Written as they are, these would read back as something else: the value "a\r\n[B]" would
    // open a section, the key "a=b" would become key a with the value "b=v", and "[k" would start
    // its line like a header.
    const char* bad[][3] = {{"A", "k", "a\r\n[B]"}, {"A", "k\n", "v"}, {"A]", "k", "v"}, {"A\n", "k", "v"},
                            {"A", "", "v"},         {"A", "a=b", "v"}, {"A", "[k", "v"}};
    for (const auto& b : bad) {
        EXPECT_EQ(SetProfileValue("[A]\r\nk=1\r\n", b[0], b[1], b[2]), std::nullopt) << b[0] << "/" << b[1];
    }
    // The length is given because a plain literal would end at the zero byte and pass as "a".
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
    // The fallback differs from the stored value, so "0" can only come from the file.
    EXPECT_EQ(GetProfileString(path, "Start", "firststart", "x"), "0");
}

TEST_F(ProfileFileOnDisk, NeverCreatesFolders) {
    std::string path = m_folder + "/missing/deeper/settings.ini";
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
    // The limit counts characters, not bytes: this one takes 3 bytes in UTF-8, so 777 of the 900
    // bytes remain. A cut at 259 bytes would leave 86 characters and one stray byte.
    EXPECT_EQ(GetProfileString(path, "A", "han", ""), han.substr(0, 259 * 3));
    EXPECT_EQ(GetProfileString(path, "A", "missing", std::string(300, 'f')), std::string(259, 'f'));
}

TEST_F(ProfileFileOnDisk, WriteReplacesAtomicallyAndKeepsMode) {
    std::string path = m_folder + "/settings.ini";
    WriteTextFile(path, "[A]\r\nk=1\r\n");
    // A new file renamed over the old one brings its own mode along, so the old mode has to be
    // carried over.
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
    std::string huge(4 << 20, 'z');
    std::string binary;
    // The step 37 is odd, so the 4096 bytes run through all 256 values 16 times, zero bytes and
    // line breaks included. A line feed (10) is followed by 47, a slash, so no line here starts
    // with a bracket and [A] stays the last section; another step could change that.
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
        // rfind from position 0 matches only at the start. The new line belongs behind all the old
        // text, because no section follows [A] in these files, and the one without [A] gets it as
        // a new section at the end.
        EXPECT_EQ(after.rfind(f.text, 0), 0u) << f.name << ": the old bytes stay in front";
        EXPECT_EQ(GetProfileString(path, "A", "new", ""), "v") << f.name;
    }
}

// How the path a write names reaches the file on disk, and what the write does to it.
// Every case writes k=2 into [A] of <folder>/settings.ini.
struct FileCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link -> its text; '@' stands for the folder
    std::string file;                                        // the real file, below the folder
    std::optional<std::string> before;                       // nothing: the file is not there
    mode_t mode;
    bool written;
    std::string after;
};

class FileOnDisk : public ProfileFileOnDisk, public ::testing::WithParamInterface<FileCase> {
protected:
    // The table's values cannot know the temporary folder, so '@' marks where its path goes. A
    // text without it comes back unchanged and makes a relative link.
    std::string At(std::string text) const {
        if (!text.empty() && text.front() == '@') text.replace(0, 1, m_folder);
        return text;
    }
    // Every path below the folder, links not followed.
    std::vector<std::string> Tree() const {
        std::vector<std::string> found;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(m_folder, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            found.push_back(it->path().lexically_relative(m_folder).string());
        // Folder entries come in no fixed order, so two listings can be compared only when sorted.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_P(FileOnDisk, WritesThroughLinksAndLeavesReadOnlyFilesAlone) {
    const FileCase& c = GetParam();
    std::filesystem::create_directories(m_folder + "/real");
    if (c.before) {
        WriteTextFile(m_folder + "/" + c.file, *c.before);
        // The mode is set after the text is written, since 0444 would hinder the writing, and by
        // chmod, so that the umask has no say.
        ASSERT_EQ(chmod((m_folder + "/" + c.file).c_str(), c.mode), 0);
    }
    for (const auto& [link, text] : c.links)
        std::filesystem::create_symlink(At(text), m_folder + "/" + link);
    // Taken after the links are made and before the write, so that a leftover temporary file shows
    // as a difference.
    std::vector<std::string> treeBefore = Tree();

    std::string path = m_folder + "/settings.ini";
    EXPECT_EQ(WriteProfileString(path, "A", "k", "2"), c.written);

    EXPECT_EQ(ReadTextFile(m_folder + "/" + c.file), c.after);
    // After a refused write the old 1 is still read; where there is no file either, as in the link
    // loop, the fallback comes back.
    EXPECT_EQ(GetProfileString(path, "A", "k", "none"), c.written ? "2" : c.before ? "1" : "none");
    for (const auto& [link, text] : c.links) {
        std::error_code error;
        // For what is no longer a link, read_symlink gives an empty path, so a link replaced by a
        // file fails here.
        EXPECT_EQ(std::filesystem::read_symlink(m_folder + "/" + link, error).string(), At(text))
            << link << " stays a link";
    }
    struct stat info {};
    if (c.before && stat((m_folder + "/" + c.file).c_str(), &info) == 0) {
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
    // Without an earlier file a successful write adds one, so the tree may differ then.
    if (c.before) {
        EXPECT_EQ(Tree(), treeBefore) << "no file added, none left behind";
    }
}

const std::string kOne = "[A]\r\nk=1\r\n";
const std::string kTwo = "[A]\r\nk=2\r\n";

// The mode is unused in cases where the file is not there before. LinkLoop points settings.ini at
// itself, so following it reaches no file; "real/none" does not exist either, and the text
// expected from it is empty.
INSTANTIATE_TEST_SUITE_P(
    Files, FileOnDisk,
    ::testing::Values(
        FileCase{"PlainFile", {}, "settings.ini", kOne, 0644, true, kTwo},
        FileCase{"ReadOnlyFile", {}, "settings.ini", kOne, 0444, false, kOne},
        // We own the file, so only the owner's bits speak for us, whatever else may write it.
        FileCase{"ReadOnlyForItsOwner", {}, "settings.ini", kOne, 0466, false, kOne},
        FileCase{
            "RelativeLink", {{"settings.ini", "real/target.ini"}}, "real/target.ini", kOne, 0640, true, kTwo},
        FileCase{"AbsoluteLink",
                 {{"settings.ini", "@/real/target.ini"}},
                 "real/target.ini",
                 kOne,
                 0600,
                 true,
                 kTwo},
        FileCase{"ChainOfLinks",
                 {{"settings.ini", "hop.ini"}, {"hop.ini", "real/target.ini"}},
                 "real/target.ini",
                 kOne,
                 0644,
                 true,
                 kTwo},
        FileCase{"LinkToReadOnlyFile",
                 {{"settings.ini", "real/target.ini"}},
                 "real/target.ini",
                 kOne,
                 0444,
                 false,
                 kOne},
        FileCase{"DanglingLinkMakesItsTarget",
                 {{"settings.ini", "real/target.ini"}},
                 "real/target.ini",
                 std::nullopt,
                 0,
                 true,
                 kTwo},
        FileCase{"LinkLoop", {{"settings.ini", "settings.ini"}}, "real/none", std::nullopt, 0, false, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProfileFileOnDisk, UnreadableFileIsNeverReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string path = m_folder + "/locked.ini";
    WriteTextFile(path, "[A]\r\nk=1\r\n");
    // With write permission alone, a writer that took the failed read for an empty file would
    // leave just j=2 and lose k=1. The mode would not stop a rename over the file, which needs
    // permission on the folder, not on the file.
    chmod(path.c_str(), 0200);
    EXPECT_FALSE(WriteProfileString(path, "A", "j", "2"));
    chmod(path.c_str(), 0600);
    EXPECT_EQ(ReadTextFile(path), "[A]\r\nk=1\r\n");
}

}  // namespace
