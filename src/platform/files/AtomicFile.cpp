#include "platform/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Holders.h"
#include "platform/core/UniqueFd.h"
#include "platform/files/PathParts.h"
#include "platform/files/WriteAll.h"

namespace {

// The file a path names once every symbolic link at its end is followed; nothing for a
// loop of links or an unreadable link.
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

// How the finished temporary file takes its place.
enum class Placing {
    Replace,       // over whatever is there
    OnlyIfAbsent,  // EEXIST when something is there, also when it arrived meanwhile
};

struct Target {
    std::string path;                 // links followed, unless one is to be replaced
    std::optional<struct stat> file;  // what is there now
};

std::optional<Target> Resolve(const std::string& path, LinkAtTarget link) {
    if (link == LinkAtTarget::Replace) {
        Target target{path, std::nullopt};
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) target.file = info;
        return target;
    }
    std::optional<std::string> followed = FollowLinks(path);
    if (!followed) return std::nullopt;
    Target target{std::move(*followed), std::nullopt};
    struct stat info {};
    if (stat(target.path.c_str(), &info) == 0) target.file = info;
    return target;
}

// Ours are hidden and named after their target: a dot, its name, ".partial-" and the six
// letters or digits that mkostemp puts in. A name no user gives a file of theirs: what
// matches is ours to remove.
constexpr std::string_view kPartial = ".partial-";
constexpr std::size_t kRandom = 6;

bool IsTemporaryOf(std::string_view name, std::string_view targetName) {
    if (name.size() != 1 + targetName.size() + kPartial.size() + kRandom || name.front() != '.' ||
        name.substr(1, targetName.size()) != targetName ||
        name.substr(1 + targetName.size(), kPartial.size()) != kPartial)
        return false;
    return std::all_of(name.end() - kRandom, name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The folder a write of `target` works in; a bare name is in the current folder.
std::string FolderOfTarget(const std::string& target) {
    if (target.rfind('/') == 0) return "/";
    const std::string folder = FolderOf(target);
    return folder.empty() ? "." : folder;
}

// A writer holds a lock on its temporary file until the file is in place, so one that
// nobody holds was left by a write cut short (a killed process, a crash). Only regular
// files of our own go; a link of such a name is not followed.
void RemoveLeftovers(const std::string& target) {
    const std::string folder = FolderOfTarget(target);
    const std::string targetName = FileNameOf(target);
    FolderListing listing(opendir(folder.c_str()));
    if (!listing) return;
    const int at = dirfd(listing.get());
    while (const dirent* entry = readdir(listing.get())) {
        if (!IsTemporaryOf(entry->d_name, targetName)) continue;
        UniqueFd fd(openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid())
            continue;
        if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) unlinkat(at, entry->d_name, 0);
    }
}

// A new temporary file beside `target`, locked as RemoveLeftovers expects. Where
// files take no locks, nothing is removed either, so the lock is best effort.
UniqueFd MakeTemporary(const std::string& target, std::string& temp) {
    // Another writer's clean-up may take our file in the moment before we lock it.
    for (int tries = 0; tries < 3; ++tries) {
        temp = JoinPath(FolderOfTarget(target), "." + FileNameOf(target) + std::string(kPartial) + "XXXXXX");
        UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
        if (!fd) return fd;
        flock(fd.get(), LOCK_EX);
        struct stat info {};
        if (fstat(fd.get(), &info) == 0 && info.st_nlink > 0) return fd;
    }
    errno = EAGAIN;
    return UniqueFd();
}

// Writes the bytes through `fill` (0 or an errno) into a temporary file beside `target`
// and puts it in place. The mode is set once the bytes are in, so a copy cut short never
// leaves a runnable half; and what earlier writes of the target left behind goes first.
int WriteBeside(const Target& target, mode_t mode, Placing placing, const std::function<int(int fd)>& fill) {
    RemoveLeftovers(target.path);
    std::string temp;
    // Closed only once the file is in place or gone, so it is never unlocked under its name.
    UniqueFd fd = MakeTemporary(target.path, temp);
    if (!fd) return errno;
    int error = fill(fd.get());
    if (error == 0 && fchmod(fd.get(), mode & 07777) != 0) error = errno;
    // fsync reports what a later close could: the bytes are on disk before the file is placed.
    if (error == 0 && fsync(fd.get()) != 0) error = errno;
    if (error == 0) {
        int placed = placing == Placing::Replace ? rename(temp.c_str(), target.path.c_str())
                                                 : link(temp.c_str(), target.path.c_str());
        if (placed != 0) error = errno;
        if (placed == 0 && placing == Placing::Replace) return 0;
    }
    unlink(temp.c_str());
    return error;
}

int CopyBytes(int in, int out) {
    constexpr std::size_t kChunk = 1 << 20;
    auto buffer = std::make_unique<char[]>(kChunk);
    for (;;) {
        ssize_t n = read(in, buffer.get(), kChunk);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (!WriteAll(out, std::string_view(buffer.get(), static_cast<std::size_t>(n)))) return errno;
    }
}

int WriteBytes(int fd, std::string_view contents) {
    return WriteAll(fd, contents) ? 0 : errno;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view contents,
                           const ReplaceOptions& options) {
    std::optional<Target> target = Resolve(path, options.link);
    if (!target || (target->file && !ModeLetsUsWrite(*target->file))) return false;
    mode_t mode = options.mode.value_or(target->file ? target->file->st_mode : S_IRUSR | S_IWUSR);
    return WriteBeside(*target, mode, Placing::Replace, [&](int fd) { return WriteBytes(fd, contents); }) ==
           0;
}

int CopyFileOver(const std::string& from, const std::string& to, LinkAtTarget link) {
    UniqueFd in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in) return errno;
    struct stat source {};
    if (fstat(in.get(), &source) != 0) return errno;
    if (!S_ISREG(source.st_mode)) return EINVAL;
    std::optional<Target> target = Resolve(to, link);
    if (!target) return ELOOP;
    mode_t mode = target->file ? target->file->st_mode : source.st_mode;
    return WriteBeside(*target, mode, Placing::Replace, [&](int fd) { return CopyBytes(in.get(), fd); });
}

NewFileResult WriteFileIfAbsent(const std::string& path, std::string_view contents, mode_t mode) {
    std::optional<Target> target = Resolve(path, LinkAtTarget::Follow);
    if (!target) return NewFileResult::Failed;
    if (target->file) return NewFileResult::AlreadyThere;
    int error =
        WriteBeside(*target, mode, Placing::OnlyIfAbsent, [&](int fd) { return WriteBytes(fd, contents); });
    if (error == 0) return NewFileResult::Created;
    return error == EEXIST ? NewFileResult::AlreadyThere : NewFileResult::Failed;
}

void RemoveLeftTemporaries(const std::string& target) {
    RemoveLeftovers(target);
}
