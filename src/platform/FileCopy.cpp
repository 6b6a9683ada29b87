/*
 * Streams a regular file into a temporary one and renames that into place. The target is resolved
 * first, so the temporary file lands in the real file's directory, where rename can work. Once it
 * exists, a failed step skips the later ones except closing, and the first errno is returned.
 */
#include "platform/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/UniqueFd.h"
#include "platform/WriteAll.h"

namespace {

// Where the bytes really go: the file a symbolic link names, when `to` is one.
std::string ResolvedTarget(const std::string& to) {
    struct stat link {};
    if (lstat(to.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return to;
    // A dangling link makes realpath fail, so `to` itself comes back and the rename replaces the
    // link.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(to.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : to;
}

int CopyBytes(int in, int out) {
    auto buffer = std::make_unique<char[]>(1 << 20);
    for (;;) {
        ssize_t n = read(in, buffer.get(), 1 << 20);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (!WriteAll(out, std::string_view(buffer.get(), static_cast<std::size_t>(n)))) return errno;
    }
}

}  // namespace

int CopyFileOver(const std::string& from, const std::string& to) {
    UniqueFd in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in) return errno;
    struct stat source {};
    if (fstat(in.get(), &source) != 0) return errno;
    if (!S_ISREG(source.st_mode)) return EINVAL;

    const std::string target = ResolvedTarget(to);
    struct stat old {};
    mode_t mode = stat(target.c_str(), &old) == 0 ? old.st_mode : source.st_mode;
    std::string temp = target + ".XXXXXX";
    UniqueFd out(mkostemp(temp.data(), O_CLOEXEC));
    if (!out) return errno;
    // mkostemp creates the file with mode 0600; the mask drops the file type bits, so 0100755
    // becomes 0755.
    int error = fchmod(out.get(), mode & 07777) == 0 ? 0 : errno;
    if (error == 0) error = CopyBytes(in.get(), out.get());
    // Flushed before the rename, so the name never points at bytes not yet written out.
    if (error == 0 && fsync(out.get()) != 0) error = errno;
    if (!out.Close() && error == 0) error = errno;
    if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) unlink(temp.c_str());
    return error;
}
