/*
 * Builds zip archives in memory, extracts their members into a temporary folder and checks the
 * bytes, times, mode bits, result codes and landing places. The fixture keeps the archive bytes,
 * opens a reader on them and points it at a base folder two levels down in a sandbox; after
 * extraction the tests read files back or list the whole sandbox to catch strays. The
 * parameterized suites add tables of damaged data, awkward member names and symbolic links to that
 * same path. Tests usually ask the reader for an entry first and extract under the name it
 * reports, because that name has already been cleaned.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/TempHome.h"
#include "support/ZipArchiveBuilder.h"
#include "zip/ZipReader.h"

namespace fs = std::filesystem;

namespace {

// Every regular file and folder below `root`, as paths relative to it.
std::vector<std::string> TreeBelow(const std::string& root) {
    // Errors go into `error` instead of being thrown: a root that cannot be opened gives an empty
    // list, and a failed step ends the walk with what was found so far. Links to folders are
    // listed with a slash, since is_directory() looks at the target, but the walk does not descend
    // into them.
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Lexically: a link below the root names its own place, not its target's.
        found.push_back(it->path().lexically_relative(root).string() + (it->is_directory() ? "/" : ""));
    }
    // Directory order is unspecified, and one test compares the whole list for equality.
    std::sort(found.begin(), found.end());
    return found;
}

// A sandbox folder with the base folder two levels inside, so that a write that
// climbs out of the base folder still lands where the test can see it.
class ZipExtract : public ::testing::Test {
protected:
    void SetUp() override {
        m_sandbox = MakeTempFolder("zip-sandbox");
        m_base = m_sandbox + "/base/inner";
        fs::create_directories(m_base);
    }
    void TearDown() override { RemoveTree(m_sandbox); }

    std::unique_ptr<ZipReader> Open(std::vector<TestMember> members) {
        // Replaces the bytes of an earlier call, so a test works with one archive at a time.
        m_bytes = BuildArchive(members).bytes;
        return OpenBytes();
    }
    std::unique_ptr<ZipReader> OpenBytes() {
        auto reader = ZipReader::OpenFromMemory(m_bytes.data(), m_bytes.size());
        // Damaged bytes may give no reader at all; the null is handed on for the test to judge.
        if (reader) reader->SetBaseFolder(m_base);
        return reader;
    }
    // Only files inside the base folder: anything else in the sandbox is an escape.
    void ExpectNothingOutsideTheBase() {
        // The base folder shows up as "base/inner/" and so passes by its own prefix. The slash in
        // the prefix matters: a sibling such as "base/innerX", or "base/escaped" one level up, is
        // reported.
        for (const std::string& path : TreeBelow(m_sandbox)) {
            EXPECT_TRUE(path == "base/" || path.rfind("base/inner/", 0) == 0) << "escaped: " << path;
        }
    }
    std::string In(const std::string& relative) const { return m_base + "/" + relative; }

    std::string m_sandbox;
    std::string m_base;
    // The reader gets only a pointer and a length, so the bytes live in the fixture, which
    // outlasts any reader local to a test body.
    std::string m_bytes;
};

TEST_F(ZipExtract, StoredAndDeflatedMembersComeOutWholeWithTheirTimes) {
    std::string big = CompressibleText(300000);
    std::string noise = NoiseBytes(100000, 3);
    // The flag value 3 announces two times in the block, modification first and access second.
    // They differ, so swapping them would fail the checks below.
    auto reader = Open({{.name = "systemset.ini", .content = "[Info]\r\nrem=1\r\n"},
                        {.name = "big.txt",
                         .content = big,
                         .localExtra = ExtendedTimestampBlock(3, {1700000000, 1600000000})},
                        {.name = "noise.bin", .content = noise, .method = 0},
                        {.name = "empty", .content = ""}});
    ASSERT_TRUE(reader);
    for (int i = 0; i < 4; ++i) {
        ZipEntryInfo info;
        ASSERT_EQ(reader->GetEntry(i, info), ZipResult::Ok);
        EXPECT_EQ(reader->ExtractEntry(i, info.name), ZipResult::Ok) << info.name;
    }
    // Times first: reading the file would move its access time.
    struct stat info {};
    ASSERT_EQ(stat(In("big.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1700000000);
    EXPECT_EQ(info.st_atim.tv_sec, 1600000000);
    EXPECT_EQ(ReadTextFile(In("systemset.ini")), "[Info]\r\nrem=1\r\n");
    EXPECT_EQ(ReadTextFile(In("big.txt")), big);
    EXPECT_EQ(ReadTextFile(In("noise.bin")), noise);
    EXPECT_TRUE(fs::exists(In("empty")));
    EXPECT_EQ(fs::file_size(In("empty")), 0u);
}

TEST_F(ZipExtract, BackslashesSeparateFoldersAndMissingFoldersAreMade) {
    auto reader =
        Open({{.name = "a\\b\\c.txt", .content = "deep"}, {.name = "x/y/z.txt", .content = "also"}});
    // Without the translation a POSIX system would make a single file whose name contains
    // backslashes, and the read of a/b/c.txt below would not find it.
    EXPECT_EQ(reader->ExtractEntry(0, "a\\b\\c.txt"), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(1, "x/y/z.txt"), ZipResult::Ok);
    EXPECT_EQ(ReadTextFile(In("a/b/c.txt")), "deep");
    EXPECT_EQ(ReadTextFile(In("x/y/z.txt")), "also");
}

TEST_F(ZipExtract, DirectoryMemberMakesTheWholeChainAndNoFile) {
    // The upper 16 bits of the external attributes hold the Unix mode, where 040000 marks a
    // folder. The second member has no trailing slash, so only the DOS folder attribute 0x10 tells
    // that it is one.
    auto reader =
        Open({{.name = "one/two/three/", .content = "", .externalAttributes = 040755u << 16},
              {.name = "DOSDIR", .content = "", .versionMadeBy = kMadeOnMsDos, .externalAttributes = 0x10}});
    EXPECT_EQ(reader->ExtractEntry(0, "one/two/three/"), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(1, "DOSDIR"), ZipResult::Ok);
    // The exact list also proves that no file was made, as TreeBelow() gives only folders a
    // trailing slash.
    EXPECT_EQ(TreeBelow(m_base), (std::vector<std::string>{"DOSDIR/", "one/", "one/two/", "one/two/three/"}));
}

TEST_F(ZipExtract, DirectoryMemberThatCannotBeMadeFails) {
    // A regular file already holds the name, so the folder cannot be made; it must be neither
    // removed nor emptied to make room.
    WriteTextFile(In("taken"), "a file of that name");
    auto reader = Open({{.name = "taken/", .content = "", .externalAttributes = 040755u << 16}});
    EXPECT_EQ(reader->ExtractEntry(0, "taken/"), ZipResult::NoFile);
    EXPECT_EQ(ReadTextFile(In("taken")), "a file of that name");
}

TEST_F(ZipExtract, ReadOnlyMembersLoseTheirWriteBits) {
    // Both attribute styles are covered: Unix mode 0444 in the upper half, and for DOS 0x21, which
    // is the read-only bit 0x01 plus the archive bit 0x20.
    auto reader =
        Open({{.name = "ro", .content = "r", .externalAttributes = 0100444u << 16},
              {.name = "rw", .content = "w", .externalAttributes = 0100644u << 16},
              {.name = "dosro", .content = "d", .versionMadeBy = kMadeOnMsDos, .externalAttributes = 0x21}});
    // Opening an existing file leaves its mode alone, so this older file shows whether the write
    // bits are really taken away and not just left out at creation.
    WriteTextFile(In("ro"), "an older, writable file");
    for (int i = 0; i < 3; ++i) {
        ZipEntryInfo info;
        ASSERT_EQ(reader->GetEntry(i, info), ZipResult::Ok);
        ASSERT_EQ(reader->ExtractEntry(i, info.name), ZipResult::Ok);
    }
    auto mode = [&](const char* name) {
        struct stat info {};
        stat(In(name).c_str(), &info);
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode("ro") & 0222, 0u);
    EXPECT_EQ(mode("dosro") & 0222, 0u);
    // Only the owner's bit is checked, because the umask may strip the write bits of group and
    // others.
    EXPECT_NE(mode("rw") & 0200, 0u);
    EXPECT_EQ(ReadTextFile(In("ro")), "r");
}

TEST_F(ZipExtract, ExistingFileIsReplacedButALinkInItsPlaceIsNotFollowed) {
    auto reader = Open({{.name = "f", .content = "new"}, {.name = "link", .content = "evil"}});
    // The old text is longer than "new", so a file overwritten without being cut short would keep
    // a visible tail.
    WriteTextFile(In("f"), "old and longer");
    WriteTextFile(m_sandbox + "/victim", "keep");
    // The link points outside the base folder, so writing through it would change the victim file.
    // Extraction must refuse the link, not write to its target.
    fs::create_symlink(m_sandbox + "/victim", In("link"));
    EXPECT_EQ(reader->ExtractEntry(0, "f"), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(1, "link"), ZipResult::NoFile);
    EXPECT_EQ(ReadTextFile(In("f")), "new");
    EXPECT_EQ(ReadTextFile(m_sandbox + "/victim"), "keep");
}

TEST_F(ZipExtract, EncryptionWorksWithTheEmptyPasswordOnly) {
    std::string text = CompressibleText(40000);
    // `password` is what the member is encrypted with; ExtractEntry() takes none, so only the
    // empty one can match. Flag 8 says that the CRC follows the data, in which case the password
    // check byte is customarily taken from the member's time instead.
    auto reader = Open({{.name = "empty-password", .content = text, .password = ""},
                        {.name = "empty-password-stored", .content = "plain", .method = 0, .password = ""},
                        {.name = "time-check", .content = text, .flags = 8, .password = ""},
                        {.name = "secret", .content = text, .password = "secret"},
                        {.name = "secret-stored", .content = "plain", .method = 0, .password = "tolvin"}});
    // The target name is the caller's choice and need not be the member's own, hence the short
    // names here.
    EXPECT_EQ(reader->ExtractEntry(0, "a"), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(1, "b"), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(2, "c"), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(3, "d"), ZipResult::BadPassword);
    EXPECT_EQ(reader->ExtractEntry(4, "e"), ZipResult::BadPassword);
    EXPECT_EQ(ReadTextFile(In("a")), text);
    EXPECT_EQ(ReadTextFile(In("b")), "plain");
    EXPECT_EQ(ReadTextFile(In("c")), text);
}

// One way of damaging a sound archive, with the outcome expected from it. `lie` overwrites bytes
// in place, using the header offsets recorded when the archive was built, so it must not change
// the length.
struct DataLie {
    const char* what;
    TestMember member;
    std::function<void(std::string&, const BuiltArchive&)> lie;
    ZipResult result;
    std::string startsWith;  // what the target holds afterwards, at least
    // Together with `startsWith` this pins the content: when both have the same length, the file
    // must match exactly.
    std::size_t sizeAtMost;
};

class LyingData : public ZipExtract, public ::testing::WithParamInterface<DataLie> {};

TEST_P(LyingData, GivesItsResultCodeAndWritesNoMoreThanAnnounced) {
    BuiltArchive built = BuildArchive({GetParam().member});
    m_bytes = built.bytes;
    // Only the copy in m_bytes is damaged, and this must happen before the reader is opened, so
    // that it sees the altered headers.
    GetParam().lie(m_bytes, built);
    auto reader = OpenBytes();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->ExtractEntry(0, "out"), GetParam().result) << GetParam().what;
    std::string written = ReadTextFile(In("out"));
    // If too little was written, substr() returns the shorter string and the comparison fails
    // without throwing.
    EXPECT_EQ(written.substr(0, GetParam().startsWith.size()), GetParam().startsWith) << GetParam().what;
    EXPECT_LE(written.size(), GetParam().sizeAtMost) << GetParam().what;
}

// Overwrites a size in both headers of the first member, so that they agree with each other and
// only the data contradicts them. Field 0 is the compressed size (local offset 18, central 20),
// field 4 the uncompressed size (22 and 24).
void PutSizes(std::string& b, const BuiltArchive& a, std::size_t field, std::uint32_t value) {
    PutLe32(b, a.localHeaders[0] + 18 + field, value);
    PutLe32(b, a.centralHeaders[0] + 20 + field, value);
}

// The false sizes in the table lie on both sides of this length: 100 and 1000 below it, 90000
// above.
const std::string kText = CompressibleText(70000);

// Data that can be decoded is written before the mismatch is noticed, so failed cases still leave
// output. Announcing 1000 leaves the first 1000 characters and Corrupt; announcing 90000 leaves
// the whole text and Corrupt; a stored member cut to 100 compressed bytes leaves 100 characters
// and InflateFailed.
INSTANTIATE_TEST_SUITE_P(
    Members, LyingData,
    ::testing::Values(DataLie{"wrong CRC",
                              {.name = "m", .content = kText},
                              [](std::string& b, const BuiltArchive& a) {
                                  // The CRC stands at offset 14 in the local header and at 16 in
                                  // the central one. Both are changed, so the mismatch shows only
                                  // against the data, after the text has been written in full.
                                  PutLe32(b, a.localHeaders[0] + 14, 0x12345678);
                                  PutLe32(b, a.centralHeaders[0] + 16, 0x12345678);
                              },
                              ZipResult::Corrupt,
                              kText,
                              kText.size()},
                      DataLie{"announces less than it holds",
                              {.name = "m", .content = kText},
                              [](std::string& b, const BuiltArchive& a) { PutSizes(b, a, 4, 1000); },
                              ZipResult::Corrupt,
                              kText.substr(0, 1000),
                              1000},
                      DataLie{"announces more than it holds, deflated",
                              {.name = "m", .content = kText},
                              [](std::string& b, const BuiltArchive& a) { PutSizes(b, a, 4, 90000); },
                              ZipResult::Corrupt,
                              kText,
                              kText.size()},
                      DataLie{"stored, compressed size short of the data",
                              {.name = "m", .content = kText, .method = 0},
                              [](std::string& b, const BuiltArchive& a) { PutSizes(b, a, 0, 100); },
                              ZipResult::InflateFailed,
                              kText.substr(0, 100),
                              100},
                      DataLie{"compressed size past the end of the archive",
                              {.name = "m", .content = kText, .method = 0},
                              [](std::string& b, const BuiltArchive& a) {
                                  // Behind the stored data come the central directory and the end
                                  // record, which get read as if they were content; the 200 spare
                                  // bytes in the size limit make room for them.
                                  PutSizes(b, a, 0, 0x7FFFFFFF);
                                  PutSizes(b, a, 4, 0x7FFFFFFF);
                              },
                              // It reads on to the end of the input, and not a byte further.
                              ZipResult::InflateFailed,
                              kText,
                              kText.size() + 200},
                      DataLie{"deflate data that is garbage",
                              {.name = "m", .content = kText},
                              [](std::string& b, const BuiltArchive& a) {
                                  // The data starts at 31: a fixed header of 30 bytes plus the
                                  // one-letter name, so a longer name would shift it. The low
                                  // three bits of 0xFF mark a final block of the reserved type 3,
                                  // so inflating stops before any output.
                                  for (std::size_t i = 0; i < 64; ++i)
                                      b[a.localHeaders[0] + 31 + i] = '\xFF';
                              },
                              ZipResult::InflateFailed,
                              "",
                              0},
                      DataLie{"encrypted but shorter than its header",
                              {.name = "m", .content = "", .method = 0, .password = ""},
                              [](std::string& b, const BuiltArchive& a) {
                                  // Traditional zip encryption puts 12 bytes in front of the data,
                                  // so 5 bytes cannot even hold that header.
                                  PutSizes(b, a, 0, 5);
                                  PutSizes(b, a, 4, 5);
                              },
                              ZipResult::InflateFailed,
                              "",
                              0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A member name that tries to leave the base folder, or has nothing left to name a file, with the
// code and place expected when it is extracted as a file.
struct HostileName {
    const char* name;
    ZipResult result;
    const char* lands;  // relative to the base folder; empty when nothing is written
};

class HostileNames : public ZipExtract, public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileNames, NeverWriteOutsideTheBaseFolder) {
    // Each name is tried as a file and then as a folder, since the two may take different paths
    // through the extraction.
    for (bool directory : {false, true}) {
        std::string name = GetParam().name;
        // The empty name stays empty, so in the folder round its attributes alone mark it as a
        // folder.
        if (directory && !name.empty() && name.back() != '/' && name.back() != '\\') name += '/';
        auto reader = Open({{.name = name,
                             .content = directory ? "" : "payload",
                             .externalAttributes = (directory ? 040755u : 0100644u) << 16}});
        ZipEntryInfo info;
        ASSERT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
        ZipResult result = reader->ExtractEntry(0, info.name);
        // The table's code and landing place hold for the file round only; the folder round is
        // checked just for strays.
        if (!directory) {
            EXPECT_EQ(result, GetParam().result) << name;
            if (*GetParam().lands) {
                EXPECT_EQ(ReadTextFile(In(GetParam().lands)), "payload") << name;
            }
        }
        ExpectNothingOutsideTheBase();
        // Starts the second round from an empty base folder. Otherwise the file "escaped" from the
        // first round would block the folder of the same name, and the attempt would prove
        // nothing.
        RemoveTree(m_base);
        fs::create_directories(m_base);
    }
}

// Drive prefixes, leading separators and climbing parts vanish from the path, whichever slash they
// use. "a/../../escaped" lands as "escaped": neither below "a" nor above the base. "C:\escaped"
// lands there too, while "/tmp/escaped" becomes "tmp/escaped" below the base. Names with no file
// name left, such as "a/.." or "C:", give NoFile.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileNames,
    ::testing::Values(HostileName{"../escaped", ZipResult::Ok, "escaped"},
                      HostileName{"..\\escaped", ZipResult::Ok, "escaped"},
                      HostileName{"../../escaped", ZipResult::Ok, "escaped"},
                      HostileName{"..\\../..\\escaped", ZipResult::Ok, "escaped"},
                      HostileName{"a/../../escaped", ZipResult::Ok, "escaped"},
                      HostileName{"a\\..\\..\\escaped", ZipResult::Ok, "escaped"},
                      HostileName{"a/..\\../escaped", ZipResult::Ok, "escaped"},
                      HostileName{"a\\../..\\escaped", ZipResult::Ok, "escaped"},
                      HostileName{"./../escaped", ZipResult::Ok, "escaped"},
                      HostileName{"/tmp/escaped", ZipResult::Ok, "tmp/escaped"},
                      HostileName{"\\tmp\\escaped", ZipResult::Ok, "tmp/escaped"},
                      HostileName{"//tmp//escaped", ZipResult::Ok, "tmp//escaped"},
                      HostileName{"C:\\escaped", ZipResult::Ok, "escaped"},
                      HostileName{"C:escaped", ZipResult::Ok, "escaped"},
                      HostileName{"C:/../../escaped", ZipResult::Ok, "escaped"},
                      HostileName{"..", ZipResult::NoFile, ""}, HostileName{"a/..", ZipResult::NoFile, ""},
                      HostileName{"a\\..", ZipResult::NoFile, ""},
                      HostileName{"../..", ZipResult::NoFile, ""}, HostileName{"", ZipResult::NoFile, ""},
                      HostileName{"C:", ZipResult::NoFile, ""}, HostileName{"/", ZipResult::NoFile, ""},
                      HostileName{"\\", ZipResult::NoFile, ""}, HostileName{"../", ZipResult::NoFile, ""},
                      HostileName{"..\\..\\", ZipResult::NoFile, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Symbolic links that already stand below the base folder, in the way of a member.
struct LinkInTheWay {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link -> its text; '@' is the sandbox
    std::string member;
};

class LinksInTheWay : public ZipExtract, public ::testing::WithParamInterface<LinkInTheWay> {};

TEST_P(LinksInTheWay, AreNeverFollowed) {
    const LinkInTheWay& c = GetParam();
    // Real folders come first: "a" must exist to hold the link "a/b", and "inside" is the target
    // of one link.
    fs::create_directories(In("a"));
    fs::create_directories(In("inside"));
    // The pair is copied because the text may be rewritten, while the parameter is const.
    for (auto [link, text] : c.links) {
        if (!text.empty() && text.front() == '@') text.replace(0, 1, m_sandbox);
        // create_symlink() fails on a name that exists, so the empty folder has to go first.
        // Removing a name that is not there is no error.
        fs::remove(In(link));
        // A relative text counts from the folder holding the link: "a" with ".." leads to "base",
        // and "a/b" with "../../.." climbs from "inner/a" to the sandbox itself. The target need
        // not exist yet, so "a" can point to "hop" before "hop" is made.
        fs::create_symlink(text, In(link));
    }
    bool directory = c.member.back() == '/';
    auto reader = Open({{.name = c.member,
                         .content = directory ? "" : "payload",
                         .externalAttributes = (directory ? 040755u : 0100644u) << 16}});
    ZipEntryInfo info;
    ASSERT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(0, info.name), ZipResult::NoFile);
    ExpectNothingOutsideTheBase();
    // A file written through the link to "inside" would still be in the base folder, so the
    // sandbox check alone would miss it.
    EXPECT_TRUE(fs::is_empty(In("inside"))) << "not even a link to a folder inside is followed";
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinksInTheWay,
    ::testing::Values(LinkInTheWay{"ParentLink", {{"a", ".."}}, "a/x.txt"},
                      LinkInTheWay{"AbsoluteLink", {{"a", "@"}}, "a/x.txt"},
                      LinkInTheWay{"DeeperLink", {{"a/b", "../../.."}}, "a/b/c/x.txt"},
                      LinkInTheWay{"ChainOfLinks", {{"a", "hop"}, {"hop", ".."}}, "a/x.txt"},
                      LinkInTheWay{"LinkToAFolderInside", {{"a", "inside"}}, "a/x.txt"},
                      LinkInTheWay{"DirectoryMemberThroughALink", {{"a", ".."}}, "a/made/"},
                      LinkInTheWay{"DirectoryMemberIsALink", {{"a", ".."}}, "a/"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ZipExtract, TheBaseFolderSandboxNameItselfStaysInside) {
    std::string name = m_sandbox + "/escaped";
    auto reader = Open({{.name = name, .content = "payload"}});
    ZipEntryInfo info;
    ASSERT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
    // The leading slash is already gone from the reported name. Callers rely on this, because
    // ExtractEntry() takes an absolute target as it stands.
    EXPECT_EQ(info.name, name.substr(1));
    reader->ExtractEntry(0, info.name);
    ExpectNothingOutsideTheBase();
}

TEST_F(ZipExtract, TargetPathsOverTheLimitWriteNothing) {
    std::string base = m_base + "/";
    // `fits` is 2 + (room - 2) characters and reaches the limit exactly once the base is added;
    // `tooLong` is 2 + (room - 1), one character over. The sandbox path must stay well below the
    // limit, or these unsigned differences wrap around.
    std::size_t room = ZipReader::kMaxTargetPathChars - base.size();
    std::string fits = "d/" + std::string(room - 2, 'f');
    std::string tooLong = "e/" + std::string(room - 1, 'f');
    // Characters, not bytes: a name of 砚 characters that fits in characters.
    std::string wide;
    for (std::size_t i = 0; i < room - 2; ++i)
        wide += "\xE7\xA0\x9A";
    // The wide name is cut to 80 characters of 3 bytes each. The cut falls between characters, and
    // 240 bytes stay under the 255 that common file systems allow for one name.
    auto reader = Open({{.name = fits, .content = "x"},
                        {.name = tooLong, .content = "x"},
                        {.name = tooLong + "/", .content = "", .externalAttributes = 040755u << 16},
                        {.name = "w/" + wide.substr(0, 3 * 80), .content = "x"}});
    EXPECT_EQ(reader->ExtractEntry(0, fits), ZipResult::Ok);
    EXPECT_EQ(reader->ExtractEntry(1, tooLong), ZipResult::NoFile);
    EXPECT_EQ(reader->ExtractEntry(2, tooLong + "/"), ZipResult::NoFile);
    EXPECT_EQ(reader->ExtractEntry(3, "w/" + wide.substr(0, 3 * 80)), ZipResult::Ok);
    // The length must therefore be checked before the parent folders are made.
    EXPECT_FALSE(fs::exists(In("e"))) << "not even its folder is made";
}

TEST_F(ZipExtract, AbsoluteTargetNamesFromTheCallerAreUsedAsTheyStand) {
    auto reader = Open({{.name = "m", .content = "placed"}});
    // Lies outside the base folder on purpose, so this test does not look for strays. Its missing
    // parent folders are made as well.
    std::string target = m_sandbox + "/chosen/by/caller";
    EXPECT_EQ(reader->ExtractEntry(0, target), ZipResult::Ok);
    EXPECT_EQ(ReadTextFile(target), "placed");
}

TEST_F(ZipExtract, TheBaseFolderStartsAsTheCurrentFolder) {
    m_bytes = BuildArchive({{.name = "here.txt", .content = "cwd"}}).bytes;
    std::string old = fs::current_path().string();
    ASSERT_EQ(chdir(m_base.c_str()), 0);
    // Opened directly, because OpenBytes() would set the base folder and hide the default.
    auto reader = ZipReader::OpenFromMemory(m_bytes.data(), m_bytes.size());
    // Going back before extracting shows that the folder is fixed at opening, not looked up at
    // each extraction. The current folder belongs to the whole process, so later tests need it
    // restored too.
    ASSERT_EQ(chdir(old.c_str()), 0);
    EXPECT_EQ(reader->ExtractEntry(0, "here.txt"), ZipResult::Ok);
    EXPECT_EQ(ReadTextFile(In("here.txt")), "cwd");
}

TEST_F(ZipExtract, AClosedReaderHasNoEntries) {
    auto reader = Open({{.name = "m", .content = "x"}});
    ZipEntryInfo info;
    ASSERT_EQ(reader->GetEntry(0, info), ZipResult::Ok);
    EXPECT_EQ(reader->Close(), ZipResult::Ok);
    EXPECT_EQ(reader->GetEntry(0, info), ZipResult::BadArgument);
    EXPECT_EQ(reader->ExtractEntry(0, "m"), ZipResult::BadArgument);
    // Index -1 asks for the number of entries, returned in `index`; this still succeeds after
    // closing and gives zero.
    ASSERT_EQ(reader->GetEntry(-1, info), ZipResult::Ok);
    EXPECT_EQ(info.index, 0);
}

TEST_F(ZipExtract, EverySingleByteChangeGivesResultCodesOnly) {
    std::vector<TestMember> members = {{.name = "d/f.txt",
                                        .content = CompressibleText(2000),
                                        .localExtra = ExtendedTimestampBlock(1, {1700000000})},
                                       {.name = "s.bin", .content = NoiseBytes(300, 5), .method = 0},
                                       {.name = "e", .content = CompressibleText(100), .password = ""},
                                       {.name = "d/", .content = "", .externalAttributes = 040755u << 16}};
    const std::string whole = BuildArchive(members, "MZ").bytes;
    // Each round starts again from the whole archive, so exactly one position is overwritten. No
    // result code is compared: a round passes if nothing crashes or throws, and refusing to open
    // is a fine answer.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (char value : {'\x00', '\xFF'}) {
            m_bytes = whole;
            m_bytes[at] = value;
            auto reader = OpenBytes();
            if (!reader) continue;
            ZipEntryInfo count;
            reader->GetEntry(-1, count);
            // A changed byte can inflate the entry count, so the loop stops at 8, twice the real
            // number of members.
            for (int i = 0; i < count.index && i < 8; ++i) {
                ZipEntryInfo info;
                if (reader->GetEntry(i, info) == ZipResult::Ok) reader->ExtractEntry(i, info.name);
            }
        }
    }
    // Files from all rounds pile up in the sandbox, so one look at the end covers every changed
    // byte.
    ExpectNothingOutsideTheBase();
}

}  // namespace
