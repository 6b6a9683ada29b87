#include "platform/files/Trash.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/Holders.h"

namespace {

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    return std::remove(path) == 0 ? 0 : -1;
}

}  // namespace

bool MoveToTrash(const std::string& path) {
    GObjectHolder<GFile> file(g_file_new_for_path(path.c_str()));
    GError* raw = nullptr;
    if (g_file_trash(file.get(), nullptr, &raw)) return true;
    ErrorHolder error(raw);
    // A file system without a trash (a removable disk, a tmpfs of its own) cannot
    // keep the item for the user; it goes for good, as it would without a trash.
    if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)) return DeleteTree(path);
    return false;
}

bool DeleteTree(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool IsFolderEmpty(const std::string& path) {
    FolderListing folder(opendir(path.c_str()));
    if (!folder) return true;
    while (const dirent* entry = readdir(folder.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return false;
    }
    return true;
}
