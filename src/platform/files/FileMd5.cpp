/*
 * Feeds a file through GLib's MD5 checksum in pieces of at most 1 MiB, so memory use does not grow
 * with the file.
 */
#include "platform/files/FileMd5.h"

#include <fcntl.h>
#include <unistd.h>

#include <glib.h>

#include <cerrno>
#include <memory>

#include "platform/core/Holders.h"
#include "platform/core/UniqueFd.h"

namespace {

constexpr std::size_t kPiece = 1 << 20;

}  // namespace

std::optional<std::string> FileMd5(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    ChecksumHolder checksum(g_checksum_new(G_CHECKSUM_MD5));
    auto piece = std::make_unique<guchar[]>(kPiece);
    for (;;) {
        ssize_t n = read(fd.get(), piece.get(), kPiece);
        if (n == 0) break;
        if (n < 0) {
            // A read interrupted by a signal is repeated; any other error gives nothing, not the
            // digest of a part.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        g_checksum_update(checksum.get(), piece.get(), n);
    }
    return std::string(g_checksum_get_string(checksum.get()));
}
