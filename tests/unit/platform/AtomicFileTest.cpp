/*
 * Checks the functions that write a file whole: copying over a target, replacing its text and
 * creating it only if absent. Each test works in a temporary folder of its own that holds a small
 * executable source. Besides contents and modes, several tests count the folder's entries, because
 * a temporary file left behind would show only there.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "support/ChildProcess.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    return info.st_mode & 07777;
}

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = MakeTempFolder("copy");
        m_source = m_folder + "/source";
        WriteTextFile(m_source, "new program");
        // Set explicitly, so the mode does not depend on the umask of the test run.
        chmod(m_source.c_str(), 0755);
    }
    void TearDown() override { RemoveTree(m_folder); }
    std::string m_folder;
    std::string m_source;
};

TEST_F(AtomicFile, ReplacesTheTargetAndKeepsItsMode) {
    const std::string target = m_folder + "/target";
    // The old text is longer, so a copy that wrote in place without truncating would leave its
    // tail behind.
    WriteTextFile(target, "old program, longer than the new one");
    chmod(target.c_str(), 0750);
    EXPECT_EQ(CopyFileOver(m_source, target), 0);
    EXPECT_EQ(ReadTextFile(target), "new program");
    EXPECT_EQ(ModeOf(target), 0750u);
    // The two entries are the source and the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2)
        << "no temporary file is left";
}

TEST_F(AtomicFile, ANewTargetTakesTheSourcesMode) {
    EXPECT_EQ(CopyFileOver(m_source, m_folder + "/fresh"), 0);
    EXPECT_EQ(ReadTextFile(m_folder + "/fresh"), "new program");
    EXPECT_EQ(ModeOf(m_folder + "/fresh"), 0755u);
}

// A running program cannot be written in place (ETXTBSY); a new file renamed over it can.
TEST_F(AtomicFile, ARunningTargetIsReplaced) {
    const std::string target = m_folder + "/sleeper";
    fs::copy_file("/bin/sleep", target);
    // The child keeps the copied file executing during the replacement; without it the test would
    // prove nothing about busy programs.
    ChildProcess running({target, "30"});
    ASSERT_TRUE(running.Started());
    EXPECT_EQ(CopyFileOver(m_source, target), 0);
    EXPECT_EQ(ReadTextFile(target), "new program");
}

// Every writer follows a link at its path to the file it names, existing or not yet, and
// the link stays: a settings file kept with the user's dotfiles is written where it lives.
struct LinkCase {
    const char* name;
    // Gives the three writers one signature. Only the copy reads the source; the others write the
    // same text from a literal, so one expectation fits all.
    std::function<void(const std::string& path, const std::string& source)> write;
    const char* intoExisting;  // what the named file holds afterwards, when it held "old"
};

TEST_F(AtomicFile, EveryWriterFollowsALinkToTheFileItNames) {
    const LinkCase cases[] = {
        {"copy", [](const std::string& path, const std::string& source) { CopyFileOver(source, path); },
         "new program"},
        {"replace",
         [](const std::string& path, const std::string&) { ReplaceFileAtomically(path, "new program"); },
         "new program"},
        {"if absent",
         [](const std::string& path, const std::string&) { WriteFileIfAbsent(path, "new program", 0644); },
         "old"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = m_folder + "/" + c.name;
        fs::create_directory(folder);
        WriteTextFile(folder + "/real", "old");
        fs::create_symlink(folder + "/real", folder + "/link");
        // A relative link target is resolved from the link's own folder, so the new file must
        // appear there and not in the working directory.
        fs::create_symlink("not-yet", folder + "/dangling");

        c.write(folder + "/link", m_source);
        c.write(folder + "/dangling", m_source);

        EXPECT_TRUE(fs::is_symlink(folder + "/link"));
        // The if-absent writer sees the existing file through the link and leaves "old" alone; the
        // other two replace it.
        EXPECT_EQ(ReadTextFile(folder + "/real"), c.intoExisting);
        EXPECT_TRUE(fs::is_symlink(folder + "/dangling"));
        EXPECT_EQ(ReadTextFile(folder + "/not-yet"), "new program");
        // The four entries are real, link, dangling and not-yet.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4)
            << "no temporary file is left";
    }
}

TEST_F(AtomicFile, FailuresGiveTheErrnoAndChangeNothing) {
    EXPECT_EQ(CopyFileOver(m_source, m_folder + "/no/such/folder/target"), ENOENT);
    EXPECT_EQ(CopyFileOver(m_folder + "/missing", m_folder + "/target"), ENOENT);
    // The source is missing, so not even an empty target may have been created.
    EXPECT_FALSE(fs::exists(m_folder + "/target"));
    fs::create_directory(m_folder + "/folder");
    // A folder cannot be replaced by a file. Only failure is required here, not a particular
    // errno.
    EXPECT_NE(CopyFileOver(m_source, m_folder + "/folder"), 0);
    EXPECT_TRUE(fs::is_directory(m_folder + "/folder"));
    EXPECT_EQ(CopyFileOver(m_source, "\"" + m_folder + "/quoted"), ENOENT) << "a quote is part of the name";
}

TEST_F(AtomicFile, ANewFileIsWrittenOnlyWhereNothingIs) {
    const std::string path = m_folder + "/entry";
    EXPECT_EQ(WriteFileIfAbsent(path, "first", 0644), NewFileResult::Created);
    EXPECT_EQ(ModeOf(path), 0644u);
    // An existing file is a result of its own, apart from Failed, so a caller can tell "nothing to
    // do" from an error.
    EXPECT_EQ(WriteFileIfAbsent(path, "second", 0644), NewFileResult::AlreadyThere);
    EXPECT_EQ(ReadTextFile(path), "first");
    EXPECT_EQ(WriteFileIfAbsent(m_folder + "/no/entry", "x", 0644), NewFileResult::Failed);
    // The source and the entry are the only files: neither the refused nor the failed write leaves
    // anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

}  // namespace
