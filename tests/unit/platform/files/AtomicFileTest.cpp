#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/UniqueFd.h"
#include "support/ChildProcess.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = MakeTempFolder("copy");
        m_source = m_folder + "/source";
        WriteTextFile(m_source, "new program");
        chmod(m_source.c_str(), 0755);
    }
    void TearDown() override { RemoveTree(m_folder); }
    std::string m_folder;
    std::string m_source;
};

TEST_F(AtomicFile, ReplacesTheTargetAndKeepsItsMode) {
    const std::string target = m_folder + "/target";
    WriteTextFile(target, "old program, longer than the new one");
    chmod(target.c_str(), 0750);
    EXPECT_EQ(CopyFileOver(m_source, target), 0);
    EXPECT_EQ(ReadTextFile(target), "new program");
    EXPECT_EQ(ModeOf(target), 0750u);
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
    ChildProcess running({target, "30"});
    ASSERT_TRUE(running.Started());
    EXPECT_EQ(CopyFileOver(m_source, target), 0);
    EXPECT_EQ(ReadTextFile(target), "new program");
}

// Every writer follows a link at its path to the file it names, existing or not yet, and
// the link stays: a settings file kept with the user's dotfiles is written where it lives.
struct LinkCase {
    const char* name;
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
        fs::create_symlink("not-yet", folder + "/dangling");

        c.write(folder + "/link", m_source);
        c.write(folder + "/dangling", m_source);

        EXPECT_TRUE(fs::is_symlink(folder + "/link"));
        EXPECT_EQ(ReadTextFile(folder + "/real"), c.intoExisting);
        EXPECT_TRUE(fs::is_symlink(folder + "/dangling"));
        EXPECT_EQ(ReadTextFile(folder + "/not-yet"), "new program");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4)
            << "no temporary file is left";
    }
}

// Where a link must not lead us (a path another program may have put there), the copy
// takes the link's own place and the file it names, if any, stays as it was.
TEST_F(AtomicFile, ACopyThatReplacesALinkLeavesWhatItNamesAlone) {
    WriteTextFile(m_folder + "/document", "the user's letter");
    chmod((m_folder + "/document").c_str(), 0600);
    fs::create_symlink(m_folder + "/document", m_folder + "/link");
    fs::create_symlink(m_folder + "/not-yet", m_folder + "/dangling");
    for (const char* name : {"link", "dangling"}) {
        SCOPED_TRACE(name);
        const std::string path = m_folder + "/" + name;
        EXPECT_EQ(CopyFileOver(m_source, path, LinkAtTarget::Replace), 0);
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(ReadTextFile(path), "new program");
        EXPECT_EQ(ModeOf(path), 0755u) << "the source's mode, not that of what the link named";
    }
    EXPECT_EQ(ReadTextFile(m_folder + "/document"), "the user's letter");
    EXPECT_EQ(ModeOf(m_folder + "/document"), 0600u);
    EXPECT_FALSE(fs::exists(m_folder + "/not-yet"));
}

// A launcher entry must be executable whatever was there before, and one planted link must
// not make us write the file it names.
TEST_F(AtomicFile, AReplacementWithAModeTakesItAndReplacesALinkWhenAskedTo) {
    WriteTextFile(m_folder + "/document", "the user's letter");
    chmod((m_folder + "/document").c_str(), 0600);
    WriteTextFile(m_folder + "/older", "older entry");
    chmod((m_folder + "/older").c_str(), 0644);
    fs::create_symlink(m_folder + "/document", m_folder + "/link");
    for (const char* name : {"new", "older", "link"}) {
        SCOPED_TRACE(name);
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(ReplaceFileAtomically(path, "entry", {.mode = 0755, .link = LinkAtTarget::Replace}));
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(ReadTextFile(path), "entry");
        EXPECT_EQ(ModeOf(path), 0755u);
    }
    EXPECT_EQ(ReadTextFile(m_folder + "/document"), "the user's letter");
    EXPECT_EQ(ModeOf(m_folder + "/document"), 0600u);
}

// A write cut short (the process killed) leaves its temporary file, named after the
// target; the next write of that target removes it. Nothing else goes: not a file of
// another name, not the temporary file of a writer still at work, not a link.
TEST_F(AtomicFile, TheNextWriteRemovesWhatAnEarlierOneLeftBehind) {
    const std::string target = m_folder + "/program";
    WriteTextFile(m_folder + "/letter", "the user's letter");
    const std::vector<std::string> left = {".program.partial-Ab3xYz", ".program.partial-000000"};
    // A user's backup, names of others, and ours that are in work or are not files.
    const std::vector<std::string> kept = {"program.backup",          "program.Ab3xYz",
                                           ".program.partial-Ab3xY",  ".programm.partial-Ab3xYz",
                                           ".other.partial-Ab3xYz",   ".program.partial-Ab3xYz.old",
                                           ".program.partial-InWork", ".program.partial-Link99"};
    for (const std::string& name : left)
        WriteTextFile(m_folder + "/" + name, "half a program");
    for (const std::string& name : kept)
        WriteTextFile(m_folder + "/" + name, "someone's");
    fs::remove(m_folder + "/.program.partial-Link99");
    fs::create_symlink(m_folder + "/letter", m_folder + "/.program.partial-Link99");
    UniqueFd inWork(open((m_folder + "/.program.partial-InWork").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(inWork.get(), LOCK_EX), 0);

    EXPECT_EQ(CopyFileOver(m_source, target), 0);
    EXPECT_EQ(ReadTextFile(target), "new program");
    for (const std::string& name : left)
        EXPECT_FALSE(fs::exists(m_folder + "/" + name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(m_folder + "/" + name))) << name;
    EXPECT_EQ(ReadTextFile(m_folder + "/letter"), "the user's letter");

    // The same for the other writers.
    WriteTextFile(m_folder + "/.program.partial-Zz9Zz9", "half a file");
    EXPECT_TRUE(ReplaceFileAtomically(target, "newer program"));
    EXPECT_FALSE(fs::exists(m_folder + "/.program.partial-Zz9Zz9"));
    WriteTextFile(m_folder + "/.entry.partial-Zz9Zz9", "half a file");
    EXPECT_EQ(WriteFileIfAbsent(m_folder + "/entry", "entry", 0644), NewFileResult::Created);
    EXPECT_FALSE(fs::exists(m_folder + "/.entry.partial-Zz9Zz9"));
}

TEST_F(AtomicFile, FailuresGiveTheErrnoAndChangeNothing) {
    EXPECT_EQ(CopyFileOver(m_source, m_folder + "/no/such/folder/target"), ENOENT);
    EXPECT_EQ(CopyFileOver(m_folder + "/missing", m_folder + "/target"), ENOENT);
    EXPECT_FALSE(fs::exists(m_folder + "/target"));
    fs::create_directory(m_folder + "/folder");
    EXPECT_NE(CopyFileOver(m_source, m_folder + "/folder"), 0);
    EXPECT_TRUE(fs::is_directory(m_folder + "/folder"));
    EXPECT_EQ(CopyFileOver(m_source, "\"" + m_folder + "/quoted"), ENOENT) << "a quote is part of the name";
}

TEST_F(AtomicFile, ANewFileIsWrittenOnlyWhereNothingIs) {
    const std::string path = m_folder + "/entry";
    EXPECT_EQ(WriteFileIfAbsent(path, "first", 0644), NewFileResult::Created);
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_EQ(WriteFileIfAbsent(path, "second", 0644), NewFileResult::AlreadyThere);
    EXPECT_EQ(ReadTextFile(path), "first");
    EXPECT_EQ(WriteFileIfAbsent(m_folder + "/no/entry", "x", 0644), NewFileResult::Failed);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

}  // namespace
