#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/UniqueFd.h"
#include "platform/WriteAll.h"

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    std::string contents;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n == 0) return contents;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
}

namespace {

// The file a path names once every symbolic link at its end is followed (the link
// need not point at anything yet); nothing for a loop of links or an unreadable link.
std::optional<std::string> FollowLinks(std::string path) {
    // As many links as the kernel follows in one lookup.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) > target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/') {
            std::size_t slash = path.rfind('/');
            target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
        }
        path = std::move(target);
    }
    return std::nullopt;
}

bool ModeLetsUsWrite(const struct stat& info) {
    // The permission bits of the class we fall in, as the kernel picks them; root
    // gets no pass, so a file its owner made read-only stays so for root too.
    if (info.st_uid == geteuid()) return (info.st_mode & S_IWUSR) != 0;
    bool inGroup = info.st_gid == getegid();
    if (!inGroup) {
        int count = getgroups(0, nullptr);
        std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
        count = getgroups(static_cast<int>(groups.size()), groups.data());
        inGroup = count > 0 &&
                  std::find(groups.begin(), groups.begin() + count, info.st_gid) != groups.begin() + count;
    }
    return (info.st_mode & (inGroup ? S_IWGRP : S_IWOTH)) != 0;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view contents) {
    std::optional<std::string> target = FollowLinks(path);
    if (!target) return false;
    struct stat old {};
    bool exists = stat(target->c_str(), &old) == 0;
    if (exists && !ModeLetsUsWrite(old)) return false;

    std::string temp = *target + ".XXXXXX";
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return false;
    bool ok = !exists || fchmod(fd.get(), old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd.get(), contents) && fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    if (ok && rename(temp.c_str(), target->c_str()) == 0) return true;
    unlink(temp.c_str());
    return false;
}
