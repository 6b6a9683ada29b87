/*
 * Fills a uniquely named sibling of the target, flushes it, then publishes it with a hard link,
 * which never replaces an existing name.
 */
#include "platform/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/UniqueFd.h"
#include "platform/WriteAll.h"

NewFileResult WriteFileIfAbsent(const std::string& path, std::string_view contents, mode_t mode) {
    struct stat existing {};
    // lstat does not follow links, so even a dangling symbolic link counts as already there.
    if (lstat(path.c_str(), &existing) == 0) return NewFileResult::AlreadyThere;
    std::string temp = path + ".XXXXXX";
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return NewFileResult::Failed;
    // The mode is set explicitly because mkostemp creates the file for its owner alone.
    bool ok = fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), contents) && fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    NewFileResult result = NewFileResult::Failed;
    if (ok) {
        if (link(temp.c_str(), path.c_str()) == 0)
            result = NewFileResult::Created;
        else if (errno == EEXIST)
            result = NewFileResult::AlreadyThere;
    }
    // Drops only the temporary name; after a successful link the data stays reachable through
    // `path`.
    unlink(temp.c_str());
    return result;
}
