/*
 * Runs an updater with "-d" and a target path, then checks what it leaves behind: the target's
 * bytes and mode, the exit code, the printed run modes and the lines of the update log. Most cases
 * start a freshly made program as a child process, while the last two call the update functions
 * directly. LogTexts turns the log into plain texts, so whole runs can be compared line by line
 * and in order.
 */
#include "install/UpdateApply.h"

#include <glib.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "app/UpdateLog.h"
#include "support/ChildProcess.h"
#include "support/InstallFixture.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;

namespace {

// GLib prints the debug messages of the "tolvin" domain, and the display name leads nowhere, so a
// normal start ends instead of opening a window.
const std::vector<std::string> kQuietEnv{"G_MESSAGES_DEBUG=tolvin", "DISPLAY=:0.invalid"};
constexpr const char* kSeparator = "=====================";

// The texts of the update log's lines, without their time stamps.
std::vector<std::string> LogTexts() {
    std::string bytes = ReadTextFile(GetUpdateLogPath());
    std::vector<std::string> texts;
    // The log is UTF-16, so the length is given in two-byte units. Text that does not convert
    // gives null and an empty list, which fails the comparisons.
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(bytes.data()),
                                  static_cast<glong>(bytes.size() / 2), nullptr, nullptr, nullptr);
    if (utf8 == nullptr) return texts;
    std::string all = utf8;
    g_free(utf8);
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find("\r\n", at);
        std::string line = all.substr(at, end - at);
        // The mark is 14 characters long, two tabs around twelve letters. Cutting behind it drops
        // the time stamp, which differs from run to run.
        texts.push_back(line.substr(line.find("\tUpdateModule\t") + 14));
        at = end == std::string::npos ? all.size() : end + 2;
    }
    return texts;
}

std::string Md5sum(const std::string& path) {
    ProcessResult r = ChildProcess::Run({"/usr/bin/md5sum", path});
    return r.output.substr(0, 32);
}

mode_t ModeOf(const std::string& path) {
    // The zeroed struct makes a failed stat read as mode 0, which no test expects.
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class UpdateApply : public InstallFixture {
protected:
    void SetUp() override {
        InstallFixture::SetUp();
        // The log creates no folders, so they must exist before an update can be logged.
        fs::create_directories(GetDataFolder() + "res");
    }
};

TEST_F(UpdateApply, ReplacesTheTargetLogsAndStartsItWithoutArguments) {
    const std::string newer = Program("download", "1.0.0.2");
    const std::string target = Program("installed here", "1.0.0.1");
    // A mode set by hand shows that the replaced file keeps the target's own permissions.
    chmod(target.c_str(), 0750);
    ProcessResult r = ChildProcess::Run({newer, "-d", target}, kQuietEnv);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadTextFile(target), ReadTextFile(newer));
    EXPECT_EQ(ModeOf(target), 0750u);
    // The sum is taken after the update, when the target already holds the new bytes.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Finish download,current file md5=" + Md5sum(target),
                                                    "Update success.Current Version:1.0.0.2", kSeparator}));
    // The started target writes to the same output: an ordinary start, no arguments.
    EXPECT_NE(r.output.find("command line: [-d " + target + "]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("command line: []"), std::string::npos) << r.output;
}

TEST_F(UpdateApply, ARunningTargetDoesNotBlockTheUpdate) {
    const std::string target = m_programs + "/running/tolvin";
    fs::create_directories(m_programs + "/running");
    fs::copy_file("/bin/sleep", target);
    ChildProcess running({target, "30"});
    ASSERT_TRUE(running.Started());
    const std::string newer = Program("download", "1.0.0.2");
    ProcessResult r = ChildProcess::Run({newer, "-d", target}, kQuietEnv);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadTextFile(target), ReadTextFile(newer));
    // The success line follows the md5 line, hence index 1; at() throws if the log is shorter.
    EXPECT_EQ(LogTexts().at(1), "Update success.Current Version:1.0.0.2");
}

TEST_F(UpdateApply, AMissingTargetFolderLogsTheErrorAndStartsNormally) {
    const std::string missing = TempHomeFolder() + "/no such folder/tolvin";
    ProcessResult r = ChildProcess::Run({Program("download", "1.0.0.2"), "-d", missing}, kQuietEnv);
    // The normal start that follows ends for want of a display.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Code 2 is ENOENT, the errno of a path whose folder does not exist.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Update failure.Error Code:2", kSeparator}));
    std::size_t update = r.output.find("run mode: update-apply");
    EXPECT_NE(update, std::string::npos) << r.output;
    // Searching from the first match on proves the order: the same process tries the update, then
    // goes on as a normal start.
    EXPECT_NE(r.output.find("run mode: normal", update), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("command line: []"), std::string::npos) << "nothing else is started";
    EXPECT_FALSE(fs::exists(TempHomeFolder() + "/no such folder"));
}

TEST_F(UpdateApply, AQuoteBeforeThePathIsPartOfIt) {
    const std::string target = Program("installed", "1.0.0.1");
    const std::string before = ReadTextFile(target);
    ProcessResult r =
        ChildProcess::Run({Program("download", "1.0.0.2"), "-d", "\"" + target + "\""}, kQuietEnv);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(ReadTextFile(target), before);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Update failure.Error Code:2", kSeparator}));
}

TEST_F(UpdateApply, TheTargetIsTheLineFromItsFourthCharacterOn) {
    EXPECT_EQ(UpdateTargetOf("-d /a b/tolvin"), "/a b/tolvin");
    EXPECT_EQ(UpdateTargetOf("-d \"/a\""), "\"/a\"");
    // Three characters or fewer leave nothing behind the switch and its blank, and give an empty
    // target rather than an error.
    EXPECT_EQ(UpdateTargetOf("-dx"), "");
    EXPECT_EQ(UpdateTargetOf("-d"), "");
}

TEST_F(UpdateApply, WithoutALogFolderTheUpdateStillHappens) {
    // Takes away what SetUp made, so the log has nowhere to go; the copy must succeed all the
    // same.
    RemoveTree(GetDataFolder());
    const std::string newer = Program("download", "1.0.0.2");
    const std::string target = Program("installed", "1.0.0.1");
    EXPECT_TRUE(ApplyUpdate(newer, target));
    EXPECT_EQ(ReadTextFile(target), ReadTextFile(newer));
    EXPECT_FALSE(fs::exists(GetDataFolder())) << "the log never makes folders";
}

}  // namespace
