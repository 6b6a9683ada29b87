/*
 * Empties a folder tree and measures its size on disk, both by recursion over open directory
 * descriptors. CleanFolder and FolderBytes open the top folder and hand the descriptor to a
 * helper, which takes it over and opens each subfolder relative to its parent. The path carried
 * along while cleaning serves only the trace.
 */
#include "cache/CleanFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Holders.h"
#include "platform/core/Trace.h"
#include "platform/files/PathParts.h"

namespace {

struct Entry {
    std::string name;
    // True for real directories only: a symbolic link to a folder is false here and is unlinked
    // like a file.
    bool folder;
};

void TraceFolderStart(const std::string& name) {
    Trace("开始清理" + name + "文件夹\r\n");
}

bool Kept(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
           strcasecmp(name, "desktop.ini") == 0;
}

// The names are read first and removed after: removing while reading lets some file
// systems skip entries.
std::vector<Entry> ReadEntries(DIR* dir) {
    std::vector<Entry> entries;
    const int fd = dirfd(dir);
    while (const dirent* found = readdir(dir)) {
        if (Kept(found->d_name)) continue;
        bool folder = found->d_type == DT_DIR;
        // Some file systems do not report a type with the entry, so it is asked for here. If that
        // fails too, the entry is handled as a file.
        if (found->d_type == DT_UNKNOWN) {
            struct stat info {};
            folder = fstatat(fd, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({found->d_name, folder});
    }
    return entries;
}

// A file's own write bit does not keep it from being removed here; its folder's does.
void MakeFolderWritable(int parentFd, const std::string& name) {
    struct stat info {};
    if (fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
        (info.st_mode & S_IWUSR) == 0) {
        // The mask keeps the permission bits and drops the file type; mode 0555 becomes 0755.
        fchmodat(parentFd, name.c_str(), (info.st_mode & 07777) | S_IWUSR, 0);
    }
}

bool CleanOpenFolder(int fd, const std::string& path, const std::stop_token& stop) {
    TraceFolderStart(path);
    // A subfolder that could not be opened arrives here as -1; the caller goes on with its next
    // entry.
    if (fd < 0) return false;
    FolderListing dir(fdopendir(fd));
    if (!dir) {
        // fdopendir owns the descriptor only when it succeeds; after a failure it is still ours to
        // close.
        close(fd);
        return false;
    }
    const int dirFd = dirfd(dir.get());
    for (const Entry& entry : ReadEntries(dir.get())) {
        // A stop ends the loop, yet the result stays true: it tells only that the folder could be
        // listed.
        if (stop.stop_requested()) break;
        const std::string full = JoinPath(path, entry.name);
        if (entry.folder) {
            MakeFolderWritable(dirFd, entry.name);
            // Never through a link: a folder swapped for one meanwhile is not followed.
            CleanOpenFolder(
                openat(dirFd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), full,
                stop);
            // Removing a directory fails while it holds anything, which is what keeps a folder
            // with a desktop.ini in it. The result is ignored for that reason.
            unlinkat(dirFd, entry.name.c_str(), AT_REMOVEDIR);
        } else if (unlinkat(dirFd, entry.name.c_str(), 0) == 0) {
            TraceFolderStart(entry.name);
        } else {
            Trace("***********删除文件:" + entry.name + "失败，错误代码:" + std::to_string(errno) +
                  "******************\r\n");
        }
    }
    return true;
}

std::uint64_t OpenFolderBytes(int fd) {
    if (fd < 0) return 0;
    FolderListing dir(fdopendir(fd));
    if (!dir) {
        close(fd);
        return 0;
    }
    const int dirFd = dirfd(dir.get());
    // st_blocks counts units of 512 bytes, so a file with 8 blocks adds 4096, and a sparse file
    // adds only what it occupies.
    std::uint64_t bytes = 0;
    while (const dirent* found = readdir(dir.get())) {
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
        struct stat info {};
        // An entry that vanished since it was listed is left out, and the sum goes on.
        if (fstatat(dirFd, found->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode))
            bytes += OpenFolderBytes(
                openat(dirFd, found->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        else if (S_ISREG(info.st_mode))
            bytes += static_cast<std::uint64_t>(info.st_blocks) * 512;
    }
    return bytes;
}

}  // namespace

bool CleanFolder(const std::string& path, std::stop_token stop) {
    // The given path may itself be a link to a folder; links are refused only below it.
    return CleanOpenFolder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), path, stop);
}

std::uint64_t FolderBytes(const std::string& path) {
    return OpenFolderBytes(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}
