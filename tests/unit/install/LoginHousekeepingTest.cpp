/*
 * Runs the login housekeeping once per table row and checks its three effects: an oversized update
 * log is deleted, the stale executable leaves the cache folder, and a line with the version query
 * is added to the log. Each row describes the files that exist beforehand and what should remain.
 * The body builds that state, calls RunLoginHousekeeping, then looks at the log and the cache
 * folder separately, since trouble with one must not stop the work on the other.
 */
#include "install/LoginHousekeeping.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>

#include "app/DataFolder.h"
#include "app/UpdateLog.h"
#include "platform/files/Files.h"
#include "support/TempHome.h"

namespace {

// This is 10 * 1024 * 1024 bytes. The limit is inclusive: a log of exactly this size stays, and
// one of 10,485,761 bytes goes.
constexpr std::uintmax_t kLimit = 10'485'760;

enum class Cache { Missing, Empty, TempAndUninstallCopy, IsAFile };

// A row with oldLogKept needs logBytes, because the size check reads it. When lineWritten is
// false, no log file may exist afterwards and oldLogKept is not looked at.
struct HousekeepingCase {
    const char* name;
    bool logFolder;                          // the data folder's res folder is there
    std::optional<std::uintmax_t> logBytes;  // an update log of this size is there
    Cache cache;
    bool oldLogKept;  // the old log's bytes still open the log
    bool lineWritten;
};

// GoogleTest finds this by its name and prints the row's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const HousekeepingCase& c, std::ostream* out) {
    *out << c.name;
}

class LoginHousekeeping : public ::testing::TestWithParam<HousekeepingCase> {
protected:
    void SetUp() override {
        setenv("TOLVIN_VERSION_SERVER", "http://127.0.0.1:40001", 1);
        m_layout = MakeInstallLayout(CurrentBaseFolders());
    }
    // Empties the app data folder but keeps the folder itself, so a log or cache from one row
    // cannot reach the next.
    void TearDown() override {
        unsetenv("TOLVIN_VERSION_SERVER");
        for (const auto& entry : std::filesystem::directory_iterator(GetAppDataFolder())) {
            RemoveTree(entry.path().string());
        }
    }

    InstallLayout m_layout;
};

// The time is a dummy. Only the line's length and the text after the stamp are compared, which
// relies on stamps having the same width at any time.
std::string OneLine() {
    const std::tm any{};
    return FormatUpdateLogLine(any, "http://127.0.0.1:40001/getClientVersion.php?p=9211&g=orvane&v=9.8.7.6");
}

TEST_P(LoginHousekeeping, TrimsTheLogRemovesTheStaleExecutableAndRecordsTheVersionQuery) {
    const HousekeepingCase& c = GetParam();
    const std::string log = GetUpdateLogPath();
    if (c.logFolder) std::filesystem::create_directories(GetDataFolder() + "res");
    if (c.logBytes) {
        WriteTextFile(log, std::string(64, 'o'));
        // Growing the file fills it with zero bytes after the 64 letters. File systems with sparse
        // files store almost none of it, which keeps the row above four gibibytes cheap.
        std::filesystem::resize_file(log, *c.logBytes);
    }
    switch (c.cache) {
        case Cache::Missing:
            break;
        case Cache::Empty:
            std::filesystem::create_directories(m_layout.cacheFolder);
            break;
        case Cache::TempAndUninstallCopy:
            std::filesystem::create_directories(m_layout.cacheFolder);
            WriteTextFile(m_layout.staleTempExe, "old program");
            WriteTextFile(m_layout.uninstallCopy, "uninstaller");
            break;
        case Cache::IsAFile:
            WriteTextFile(m_layout.cacheFolder, "not a folder");
            break;
    }

    RunLoginHousekeeping(m_layout, "9.8.7.6");

    const std::string line = OneLine();
    const std::string stamp = line.substr(0, line.find('\t'));
    if (!c.lineWritten) {
        EXPECT_FALSE(FileExists(log));
    } else if (c.oldLogKept) {
        // The line must be appended: a log of 64 bytes ends up at 64 plus the line's length. Only
        // the head is read back, as the log can be ten mebibytes long.
        EXPECT_EQ(std::filesystem::file_size(log), *c.logBytes + line.size());
        std::string head(64, '\0');
        std::FILE* file = std::fopen(log.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fread(head.data(), 1, head.size(), file), head.size());
        std::fclose(file);
        EXPECT_EQ(head, std::string(64, 'o'));
    } else {
        const std::string written = ReadTextFile(log);
        ASSERT_EQ(written.size(), line.size()) << "the log holds only the new line";
        // The stamp stops before the tab, so the comparison starts at the tab and leaves out the
        // time of the run.
        EXPECT_EQ(written.substr(stamp.size()), line.substr(stamp.size()));
    }

    if (c.cache == Cache::IsAFile) {
        EXPECT_EQ(ReadTextFile(m_layout.cacheFolder), "not a folder");
    } else {
        // This also holds for the row that starts without the folder, so housekeeping has to
        // create it.
        EXPECT_TRUE(std::filesystem::is_directory(m_layout.cacheFolder));
        EXPECT_FALSE(FileExists(m_layout.staleTempExe));
    }
    if (c.cache == Cache::TempAndUninstallCopy) {
        EXPECT_EQ(ReadTextFile(m_layout.uninstallCopy), "uninstaller");
    }
    if (c.cache == Cache::Missing || c.cache == Cache::Empty) {
        EXPECT_TRUE(std::filesystem::is_empty(m_layout.cacheFolder));
    }
}

// The size just above four gibibytes is 4,294,967,297. Cut to 32 bits it would be 1 and pass as a
// small log, so the row fails if the size is ever held in a narrower type.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginHousekeeping,
    ::testing::Values(HousekeepingCase{"NoLogYetAndNoCacheFolder", true, std::nullopt, Cache::Missing, false,
                                       true},
                      HousekeepingCase{"LogOfExactlyTheLimitStays", true, kLimit, Cache::Empty, true, true},
                      HousekeepingCase{"LogOneByteOverIsDeleted", true, kLimit + 1,
                                       Cache::TempAndUninstallCopy, false, true},
                      HousekeepingCase{"LogOverFourGibibytesIsDeleted", true, (std::uintmax_t{1} << 32) + 1,
                                       Cache::Empty, false, true},
                      HousekeepingCase{"SmallLogGrows", true, 64, Cache::TempAndUninstallCopy, true, true},
                      HousekeepingCase{"NoDataFolderStillCleansTheCache", false, std::nullopt,
                                       Cache::TempAndUninstallCopy, false, false},
                      HousekeepingCase{"CacheThatIsAFileStillRecordsTheVersion", true, kLimit + 1,
                                       Cache::IsAFile, false, true}),
    [](const ::testing::TestParamInfo<HousekeepingCase>& info) { return std::string(info.param.name); });

TEST(VersionQueryAddress, IsServerSlashQueryAndVersionWithNothingBetween) {
    setenv("TOLVIN_VERSION_SERVER", "http://versions.example", 1);
    EXPECT_EQ(VersionQueryAddress("1.0.0.1"),
              "http://versions.example/getClientVersion.php?p=9211&g=orvane&v=1.0.0.1");
    unsetenv("TOLVIN_VERSION_SERVER");
}

}  // namespace
