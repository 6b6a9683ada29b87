/*
 * Appends stamped lines to the update log. WriteUpdateLog takes the local time, has
 * FormatUpdateLogLine build the encoded line, and writes it under an exclusive lock on the file.
 */
#include "app/UpdateLog.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cstdio>

#include "app/DataFolder.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/UniqueFd.h"
#include "platform/files/PathParts.h"
#include "platform/files/WriteAll.h"

std::string GetUpdateLogPath() {
    return JoinPath(GetDataFolder(), "res/update.log");
}

std::string FormatUpdateLogLine(const std::tm& t, std::string_view text) {
    char stamp[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the shifts: 5 March 2024, 09:07:03 is
    // stamped "2024- 3- 5  9: 7: 3".
    std::snprintf(stamp, sizeof stamp, "%2d-%2d-%2d %2d:%2d:%2d : \t%s\t", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, "UpdateModule");
    return Utf8ToUtf16Le(std::string(stamp) + std::string(text) + "\r\n");
}

int WriteUpdateLog(std::string_view text) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string line = FormatUpdateLogLine(local, text);

    UniqueFd fd(open(GetUpdateLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    // Another writer holding the file makes us fail rather than interleave lines.
    if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return -1;
    bool written = WriteAll(fd.get(), line);
    // Close is evaluated first, so an error on closing counts as a failure even after a complete
    // write.
    return fd.Close() && written ? 0 : -1;
}
