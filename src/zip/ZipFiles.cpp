#include "zip/ZipFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "zip/ZipTimes.h"

namespace {

// O_PATH: walking through a folder needs only its search permission, as a path lookup does.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

UniqueFd OpenOrMakeFolder(int parent, const char* name, int flags) {
    UniqueFd folder(openat(parent, name, flags));
    if (folder || errno != ENOENT) return folder;
    // Someone else making it at the same moment is as good as making it ourselves.
    if (mkdirat(parent, name, 0777) != 0 && errno != EEXIST) return {};
    return UniqueFd(openat(parent, name, flags));
}

}  // namespace

UniqueFd OpenRootFolder(const std::string& path) {
    return OpenOrMakeFolder(AT_FDCWD, path.c_str(), kFolderFlags);
}

UniqueFd OpenFolderPath(int parent, std::string_view path, bool followLinks) {
    const int flags = kFolderFlags | (followLinks ? 0 : O_NOFOLLOW);
    UniqueFd folder(fcntl(parent, F_DUPFD_CLOEXEC, 0));
    while (folder && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string name(path.substr(0, slash));
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (name.empty() || name == ".") continue;
        folder = OpenOrMakeFolder(folder.get(), name.c_str(), flags);
    }
    return folder;
}

UniqueFd CreateTargetFile(int folder, const std::string& name, bool readOnly) {
    UniqueFd fd(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                       readOnly ? 0444 : 0666));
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
