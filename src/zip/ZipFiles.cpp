#include "zip/ZipFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "zip/ZipTimes.h"

namespace {

void CreateFolderIfMissing(const std::string& path) {
    if (!path.empty() && !IsFolder(path)) mkdir(path.c_str(), 0777);
}

}  // namespace

void EnsureFolderPath(const std::string& root, const std::string& path) {
    CreateFolderIfMissing(root);
    if (path.empty()) return;
    for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
        if (at > 0) CreateFolderIfMissing(root + path.substr(0, at));
    }
    CreateFolderIfMissing(root + path);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

UniqueFd CreateTargetFile(const std::string& path, bool readOnly) {
    UniqueFd fd(
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, readOnly ? 0444 : 0666));
    if (!fd) return fd;
    struct stat info {};
    // A file that was already there keeps its mode unless the member is read-only.
    if (readOnly && fstat(fd.get(), &info) == 0 && (info.st_mode & 0222) != 0) {
        fchmod(fd.get(), info.st_mode & 07555);
    }
    return fd;
}

bool SetFileTimes(int fd, FileTime accessTime, FileTime writeTime) {
    UnixTime access = UnixTimeFromFileTime(accessTime);
    UnixTime write = UnixTimeFromFileTime(writeTime);
    timespec times[2] = {{static_cast<time_t>(access.seconds), static_cast<long>(access.nanoseconds)},
                         {static_cast<time_t>(write.seconds), static_cast<long>(write.nanoseconds)}};
    return futimens(fd, times) == 0;
}
