/*
 * Builds real folders on disk to check that CleanFolder empties a folder but keeps the folder
 * itself, and that FolderBytes measures what lies below one. The tree cases share one
 * parameterised test: Make creates each Node under m_root, the test cleans, and Below lists what
 * is left for comparison with the expected set. A second folder, m_outside, holds the link targets
 * and must come through unchanged. The plain tests build and remove their own folders and look at
 * the log, the result or the size.
 */
#include "cache/CleanFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stop_token>
#include <vector>

#include "support/CapturedLog.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { File, ReadOnlyFile, Folder, ReadOnlyFolder, LinkToOutsideFile, LinkToOutsideFolder };

struct Node {
    // Relative to the root; Make creates missing parents on the way, so a case need not list them.
    const char* path;
    Kind kind;
};

struct TreeCase {
    const char* name;
    std::vector<Node> tree;
    std::set<std::string> left;  // what stays below the root
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TreeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TreeCase& c, std::ostream* out) {
    *out << c.name;
}

std::set<std::string> Below(const std::string& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        names.insert(fs::relative(entry.path(), root).string());
    }
    return names;
}

class CleanFolderTree : public ::testing::TestWithParam<TreeCase> {
protected:
    void SetUp() override {
        m_root = MakeTempFolder("cache");
        m_outside = MakeTempFolder("outside");
        WriteTextFile(m_outside + "/target.txt", "not ours");
        fs::create_directories(m_outside + "/folder");
        WriteTextFile(m_outside + "/folder/inner.txt", "not ours either");
    }
    void TearDown() override {
        for (const std::string& folder : {m_root, m_outside}) {
            // A folder gets its permissions back while it is the current entry, before the
            // iterator steps into it, so a read-only tree left by a failed test can still be
            // removed. Links are skipped because fs::permissions follows them and would change the
            // target.
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                if (!entry.is_symlink())
                    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
            RemoveTree(folder);
        }
    }

    void Make(const Node& node) {
        const std::string path = m_root + "/" + node.path;
        fs::create_directories(fs::path(path).parent_path());
        switch (node.kind) {
            case Kind::File:
            case Kind::ReadOnlyFile:
                WriteTextFile(path, node.path);
                if (node.kind == Kind::ReadOnlyFile) chmod(path.c_str(), 0444);
                break;
            case Kind::Folder:
                fs::create_directories(path);
                break;
            case Kind::ReadOnlyFolder:
                fs::create_directories(path);
                // The file goes in before the write bit is taken away. Mode 0555 then keeps an
                // ordinary user from unlinking inside.txt, as removing an entry needs write
                // permission on the folder that holds it, not on the entry.
                WriteTextFile(path + "/inside.txt", "x");
                chmod(path.c_str(), 0555);
                break;
            case Kind::LinkToOutsideFile:
                fs::create_symlink(m_outside + "/target.txt", path);
                break;
            case Kind::LinkToOutsideFolder:
                fs::create_directory_symlink(m_outside + "/folder", path);
                break;
        }
    }

    std::string m_root;
    std::string m_outside;
};

TEST_P(CleanFolderTree, EmptiesTheTreeBottomUpAndKeepsTheRoot) {
    const TreeCase& c = GetParam();
    for (const Node& node : c.tree)
        Make(node);

    // True is expected in the desktop.ini case too, where entries stay behind: the result does not
    // mean that the folder is empty.
    EXPECT_TRUE(CleanFolder(m_root));

    EXPECT_TRUE(fs::is_directory(m_root));
    EXPECT_EQ(Below(m_root), c.left);
    EXPECT_EQ(ReadTextFile(m_outside + "/target.txt"), "not ours");
    EXPECT_EQ(ReadTextFile(m_outside + "/folder/inner.txt"), "not ours either");
}

// In the desktop.ini case the name counts in each of the three spellings, but only as a whole:
// a/other.txt goes while a/DESKTOP.INI keeps a, and b/c/Desktop.Ini keeps both b/c and b. Nothing
// holds b/c/d once x is gone, and e/desktop.ini.bak is an ordinary file, so e vanishes with it.
INSTANTIATE_TEST_SUITE_P(
    Trees, CleanFolderTree,
    ::testing::Values(TreeCase{"Empty", {}, {}},
                      TreeCase{"FilesAndNestedFolders",
                               {{"a.txt", Kind::File},
                                {"one/two/three/deep.bin", Kind::File},
                                {"one/two/empty", Kind::Folder},
                                {"one/side.txt", Kind::File}},
                               {}},
                      TreeCase{"ReadOnlyFilesAndFolders",
                               {{"ro.txt", Kind::ReadOnlyFile},
                                {"locked", Kind::ReadOnlyFolder},
                                {"locked2/in", Kind::ReadOnlyFolder}},
                               {}},
                      TreeCase{"DesktopIniAnywhereStaysWithItsFolders",
                               {{"desktop.ini", Kind::File},
                                {"a/DESKTOP.INI", Kind::File},
                                {"a/other.txt", Kind::File},
                                {"b/c/Desktop.Ini", Kind::ReadOnlyFile},
                                {"b/c/d/x", Kind::File},
                                {"e/desktop.ini.bak", Kind::File}},
                               {"desktop.ini", "a", "a/DESKTOP.INI", "b", "b/c", "b/c/Desktop.Ini"}},
                      TreeCase{"LinksGoAsLinksAndTheirTargetsStay",
                               {{"file-link", Kind::LinkToOutsideFile},
                                {"sub/folder-link", Kind::LinkToOutsideFolder}},
                               {}}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

std::vector<std::string> TracesSince(std::size_t first) {
    std::vector<std::string> traces;
    std::vector<LogLine> lines = LoggedLines();
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].domain == "tolvin") traces.push_back(lines[i].message);
    }
    return traces;
}

TEST(CleanFolder, TracesEachFolderAndEachRemovedFile) {
    CaptureLog();
    const std::string root = MakeTempFolder("traced");
    fs::create_directories(root + "/one");
    WriteTextFile(root + "/one/two.txt", "2");
    const std::size_t first = LoggedLines().size();

    EXPECT_TRUE(CleanFolder(root));

    // One entry per folder keeps the order fixed, as directory order is unspecified. A folder is
    // logged by its full path before its contents, a file by its bare name.
    EXPECT_EQ(TracesSince(first),
              (std::vector<std::string>{"开始清理" + root + "文件夹", "开始清理" + root + "/one文件夹",
                                        "开始清理two.txt文件夹"}));
    RemoveTree(root);
}

TEST(CleanFolder, AnUnlistableFolderIsLeftAloneWithFalse) {
    CaptureLog();
    const std::string root = MakeTempFolder("unlistable");
    WriteTextFile(root + "/plain.txt", "a file, not a folder");
    for (const std::string& path : {root + "/missing", root + "/plain.txt"}) {
        const std::size_t first = LoggedLines().size();
        EXPECT_FALSE(CleanFolder(path)) << path;
        EXPECT_EQ(TracesSince(first), std::vector<std::string>{"开始清理" + path + "文件夹"});
    }
    EXPECT_EQ(ReadTextFile(root + "/plain.txt"), "a file, not a folder");
    RemoveTree(root);
}

TEST(CleanFolder, AWalkAskedToStopRemovesNothingMore) {
    CaptureLog();
    const std::string root = MakeTempFolder("stopped");
    fs::create_directories(root + "/one");
    WriteTextFile(root + "/one/two.txt", "2");
    WriteTextFile(root + "/three.txt", "3");
    std::stop_source stop;
    stop.request_stop();

    // Stopping before the first removal still counts as success.
    EXPECT_TRUE(CleanFolder(root, stop.get_token()));

    EXPECT_EQ(Below(root), (std::set<std::string>{"one", "one/two.txt", "three.txt"}));
    RemoveTree(root);
}

TEST(FolderBytes, CountsTheBlocksOfTheFilesBelowAndNothingBehindLinks) {
    const std::string root = MakeTempFolder("measured");
    const std::string outside = MakeTempFolder("unmeasured");
    fs::create_directories(root + "/one/two");
    auto allocate = [](const std::string& path, off_t bytes) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << path;
        // Real blocks are reserved here, unlike the resize below; the error number is the return
        // value, not errno.
        EXPECT_EQ(posix_fallocate(fd, 0, bytes), 0) << path;
        close(fd);
    };
    allocate(root + "/top.bin", 1 << 20);
    allocate(root + "/one/two/deep.bin", 3 << 20);
    allocate(outside + "/big.bin", 8 << 20);
    fs::create_symlink(outside, root + "/link-to-folder");
    fs::create_symlink(outside + "/big.bin", root + "/link-to-file");
    // A file whose length was set without writing takes no blocks.
    { std::ofstream(root + "/sparse.bin"); }
    fs::resize_file(root + "/sparse.bin", 64 << 20);

    const std::uint64_t bytes = FolderBytes(root);
    // Whole blocks: the file system may give a few more than asked for.
    EXPECT_GE(bytes, std::uint64_t{4} << 20);
    // 1 MiB and 3 MiB give 4, so this allows less than 1 MiB of rounding. Counting the 8 MiB
    // behind the links or the sparse file's 64 MiB would overshoot it.
    EXPECT_LT(bytes, (std::uint64_t{4} << 20) + (1 << 20));
    EXPECT_EQ(FolderBytes(root + "/missing"), 0u);
    RemoveTree(root);
    RemoveTree(outside);
}

}  // namespace
