#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

// Writes every byte, going on after short writes and interrupts. Header only, so that
// the zip reader, which links nothing of the platform layer, shares it.
inline bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
