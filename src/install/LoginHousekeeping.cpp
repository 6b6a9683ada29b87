/*
 * Trims the update log, clears a leftover from the cache folder and then logs the version query
 * address, without sending the query. The overload without a layout fills in the current user's
 * places and the running program's version.
 */
#include "install/LoginHousekeeping.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/RunningProgram.h"
#include "app/StringTable.h"
#include "app/UpdateLog.h"
#include "platform/files/Files.h"

namespace {

// 10 × 1,048,576 = 10,485,760 bytes; a log of exactly this size is kept.
constexpr off_t kLogSizeLimit = 0xA00000;

void TrimUpdateLog() {
    const std::string log = GetUpdateLogPath();
    struct stat info {};
    if (stat(log.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // The whole size counts: a log past 4 GiB is over the limit too.
    if (info.st_size > kLogSizeLimit) unlink(log.c_str());
}

void RemoveStaleTempExe(const InstallLayout& layout) {
    if (!FileExists(layout.cacheFolder)) mkdir(layout.cacheFolder.c_str(), 0700);
    if (FileExists(layout.staleTempExe)) unlink(layout.staleTempExe.c_str());
}

}  // namespace

std::string VersionQueryAddress(const std::string& version) {
    return LoadResString(IDS_VERSION_SERVER) + "/" + LoadResString(IDS_VERSION_QUERY) + version;
}

void RunLoginHousekeeping(const InstallLayout& layout, const std::string& version) {
    // Trimming comes before the write, otherwise the new line could be deleted along with the old
    // log.
    TrimUpdateLog();
    RemoveStaleTempExe(layout);
    WriteUpdateLog(VersionQueryAddress(version));
}

void RunLoginHousekeeping() {
    RunLoginHousekeeping(MakeInstallLayout(CurrentBaseFolders()), ThisProgram().version);
}
