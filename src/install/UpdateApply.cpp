/*
 * Puts the running executable in place of an installed one and hands over to it.
 * RunUpdateApplyMode takes the target from the command line, ApplyUpdate copies and logs the
 * outcome, and only a successful copy leads to starting the target and ending this process.
 */
#include "install/UpdateApply.h"

#include <cstdlib>
#include <exception>

#include "app/FileVersion.h"
#include "app/RunningProgram.h"
#include "app/UpdateLog.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileMd5.h"
#include "platform/system/Processes.h"

namespace {

constexpr const char* kSeparator = "=====================";

}  // namespace

std::string UpdateTargetOf(std::string_view cmd) {
    // "-d /a/b" gives "/a/b". The size check matters because substr(3) throws on a text shorter
    // than three characters; such a line gives an empty target instead.
    return std::string(cmd.size() > 3 ? cmd.substr(3) : std::string_view());
}

bool ApplyUpdate(const std::string& ownPath, const std::string& target) {
    // The log gets the failed step's errno: 2 for a missing folder.
    if (int error = CopyFileOver(ownPath, target); error != 0) {
        WriteUpdateLog("Update failure.Error Code:" + std::to_string(static_cast<long>(error)));
        WriteUpdateLog(kSeparator);
        return false;
    }
    // Hash and version are read back from the target, so the log describes the file now on disk; a
    // hash that can't be had is logged as empty.
    WriteUpdateLog("Finish download,current file md5=" + FileMd5(target).value_or(""));
    WriteUpdateLog("Update success.Current Version:" + GetFileVersionString(target));
    WriteUpdateLog(kSeparator);
    return true;
}

void RunUpdateApplyMode(std::string_view cmd) {
    try {
        const std::string target = UpdateTargetOf(cmd);
        // ApplyUpdate has already logged the failure, so returning is enough.
        if (!ApplyUpdate(ThisProgram().path, target)) return;
        StartDetached({target});
    } catch (const std::exception& e) {
        // Only an allocation failure gets here; the start goes on as an ordinary one.
        WriteUpdateLog("Try Commond -d Exception");
        WriteUpdateLog(e.what());
        return;
    }
    std::exit(0);
}
