/*
 * Runs the unzip program as a child process and checks its exit code, its output and the files it
 * leaves behind. Each test works in a temporary folder that SetUp makes and TearDown removes,
 * writing its archives there before calling Run. For extraction the system's own unzip is the
 * reference; the other tests compare with literal text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "support/ChildProcess.h"
#include "support/TempHome.h"
#include "support/ZipArchiveBuilder.h"

namespace fs = std::filesystem;

namespace {

class TolvinUnzip : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTempFolder("tolvin-unzip"); }
    void TearDown() override { RemoveTree(m_folder); }

    std::string WriteArchive(const std::vector<TestMember>& members) {
        std::string path = m_folder + "/archive.zip";
        WriteTextFile(path, BuildArchive(members).bytes);
        return path;
    }
    static ProcessResult Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        // The program's path must come first in the list. The arguments are taken by value, so the
        // insertion does not touch the caller's list.
        args.insert(args.begin(), TOLVIN_UNZIP);
        return ChildProcess::Run(args, env);
    }

    std::string m_folder;
};

// Relative path -> contents and write time of every file below `root`.
std::map<std::string, std::pair<std::string, long>> Snapshot(const std::string& root) {
    std::map<std::string, std::pair<std::string, long>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Directories are left out, so a snapshot does not show whether an empty folder was
        // created.
        if (!entry.is_regular_file()) continue;
        struct stat info {};
        stat(entry.path().c_str(), &info);
        // Times are kept in whole seconds; a difference in the fraction of a second does not
        // count.
        files[fs::relative(entry.path(), root).string()] = {ReadTextFile(entry.path().string()),
                                                            info.st_mtim.tv_sec};
    }
    return files;
}

TEST_F(TolvinUnzip, ExtractsWhatInfoZipExtracts) {
    std::string archive = WriteArchive(
        {{.name = "systemset.ini", .content = "[Info]\r\ncode=\r\n"},
         {.name = "res/", .content = "", .externalAttributes = 040755u << 16},
         {.name = "res/uninstall.ico", .content = NoiseBytes(20000, 9), .method = 0},
         {.name = "res/deep/text.txt",
          .content = CompressibleText(100000),
          .localExtra = ExtendedTimestampBlock(1, {1700000000})},
         {.name = "dos.txt", .content = "dos", .versionMadeBy = kMadeOnMsDos, .externalAttributes = 0x20}});
    // MS-DOS times are local times: both tools read them in a zone far from UTC.
    const std::vector<std::string> zone = {"TZ=CST-8"};
    ProcessResult ours = Run({archive, m_folder + "/ours"}, zone);
    EXPECT_EQ(ours.exitCode, 0) << ours.output;
    EXPECT_EQ(ours.output, "");
    ProcessResult theirs =
        ChildProcess::Run({"/usr/bin/unzip", "-q", archive, "-d", m_folder + "/theirs"}, zone);
    ASSERT_EQ(theirs.exitCode, 0) << theirs.output;
    auto expected = Snapshot(m_folder + "/theirs");
    // Five members less the directory "res/" leave four files. The count also keeps two empty
    // snapshots from passing as equal.
    EXPECT_EQ(expected.size(), 4u);
    EXPECT_EQ(Snapshot(m_folder + "/ours"), expected);
}

TEST_F(TolvinUnzip, ListsCleanedNamesSizesAndResults) {
    std::string archive =
        WriteArchive({{.name = "../up.txt", .content = "12345"},
                      {.name = "C:\\x\\y.txt", .content = "", .method = 0},
                      {.name = "dir/", .content = "", .externalAttributes = 040755u << 16}});
    ProcessResult listed = Run({"-l", archive});
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    // The columns are the full size, the compressed size, the result and the name. Five bytes of
    // text deflate to seven here, and the leading "../" is gone from the name.
    EXPECT_NE(listed.output.find("         5           7  Ok             up.txt\n"), std::string::npos)
        << listed.output;
    // The drive and the first backslash are dropped; the backslash that remains is printed
    // doubled, like any other in a listed name.
    EXPECT_NE(listed.output.find("  Ok             x\\\\y.txt\n"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("  Ok             dir/\n"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("3 entries"), std::string::npos) << listed.output;
    EXPECT_FALSE(fs::exists(m_folder + "/up.txt")) << "listing writes nothing";
}

TEST_F(TolvinUnzip, ListedNamesCannotForgeTerminalOutputOrLines) {
    // Each pair is a raw name and its listed form. Control bytes appear as C escapes or three
    // octal digits, and a backslash is doubled so that a name spelling out \033 differs from one
    // holding the real byte. The C1 control U+009B is the two bytes C2 9B, hence \302\233; its
    // literal is split because "\x9b2J" would take the 2 into the hex escape. Printable UTF-8
    // stays as it is.
    const std::pair<std::string, std::string> names[] = {
        {"esc\x1b[2J\x1b[31mred", "esc\\033[2J\\033[31mred"},
        {"fake\n         1           1  Ok             forged.txt", "fake\\n         1"},
        {"carriage\rreturn", "carriage\\rreturn"},
        {"tab\there", "tab\\there"},
        {"bell\a\b\f\v", "bell\\a\\b\\f\\v"},
        {"low\x01\x1f", "low\\001\\037"},
        {"delete\x7f", "delete\\177"},
        {"c1csi\xc2\x9b"
         "2J",
         "c1csi\\302\\2332J"},
        {"back\\slash\\033", "back\\\\slash\\\\033"},
        {"砚屿/青梧网.txt", "砚屿/青梧网.txt"},
    };
    std::vector<TestMember> members;
    for (const auto& [name, listed] : names)
        members.push_back({.name = name, .content = "x", .method = 0});
    ProcessResult result = Run({"-l", WriteArchive(members)});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const auto& [name, listed] : names) {
        EXPECT_NE(result.output.find("  Ok             " + listed), std::string::npos) << listed;
    }
    // Ten names make twelve line ends; a raw newline let through from a name would make thirteen.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), std::size(names) + 2)
        << "one line per member, a heading and a count";
    for (char c : result.output) {
        // The cast matters where char is signed: the UTF-8 bytes of the last name would be
        // negative and fail the comparison.
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "control byte " << int(c);
        EXPECT_NE(c, '\x7f');
    }
}

TEST_F(TolvinUnzip, FailuresEndNonZeroWithAMessage) {
    std::string good =
        WriteArchive({{.name = "fine.txt", .content = "fine"}, {.name = "bad.txt", .content = "bad"}});
    std::string bytes = ReadTextFile(good);
    // The first match is the name in the local header, which comes before the central directory.
    // The name has 7 bytes, so adding 10 lands 3 bytes past its end.
    bytes[bytes.find("bad.txt") + 10] ^= 0x55;  // damages the deflated data of bad.txt
    std::string damaged = m_folder + "/damaged.zip";
    WriteTextFile(damaged, bytes);
    WriteTextFile(m_folder + "/not.zip", "just text");

    // Exit code 1 reports an archive or member that failed, 2 a command line that cannot be used.
    // The message need only occur somewhere in the output.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{m_folder + "/missing.zip"},
         1,
         "cannot read " + m_folder + "/missing.zip: No such file or directory"},
        {{m_folder}, 1, "cannot read " + m_folder + ": Invalid argument"},
        {{m_folder + "/not.zip"}, 1, "is not a zip archive that can be opened (NoFile)"},
        {{damaged, m_folder + "/out"}, 1, "tolvin-unzip: bad.txt: "},
        {{}, 2, "usage: tolvin-unzip ARCHIVE [FOLDER]"},
        {{"-l"}, 2, "usage:"},
        {{"a", "b", "c"}, 2, "usage:"},
    };
    for (const Case& c : cases) {
        ProcessResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
    // Depends on the loop above having run the damaged archive, the one case that names "/out" as
    // its folder.
    EXPECT_EQ(ReadTextFile(m_folder + "/out/fine.txt"), "fine") << "the other members are still extracted";
}

}  // namespace
