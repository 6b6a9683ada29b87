// Feeds arbitrary bytes, as a file, to the ELF version-record reader. The file is a
// memfd, so every run reads a real file without touching a disk; one memfd serves every
// run, as making one costs more than the reader's own work. The text found must
// stand in the file, hold no NUL, be at most 4096 bytes, and be what the reader finds
// in the same bytes in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/core/UniqueFd.h"
#include "platform/files/FileVersionInfo.h"

namespace {

// Makes the file hold exactly `bytes`.
bool Refill(int fd, std::string_view bytes) {
    if (ftruncate(fd, 0) != 0) return false;
    for (off_t at = 0; !bytes.empty();) {
        ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const UniqueFd file(memfd_create("elf-version-fuzz", MFD_CLOEXEC));
    static const std::string path = "/proc/self/fd/" + std::to_string(file.get());
    FuzzCheck(file && Refill(file.get(), bytes), "the memfd takes the bytes");

    std::optional<std::string> text = ReadElfSectionText(path, "tolvin_version");
    ReadAt fromMemory = [bytes](std::uint64_t offset, void* out, std::size_t count) {
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, count);
        return true;
    };
    FuzzCheck(FindElfSectionText(fromMemory, "tolvin_version") == text, "the file and memory readers agree");
    if (text) {
        FuzzCheck(text->size() <= 4096, "the text is at most 4096 bytes");
        FuzzCheck(text->find('\0') == std::string::npos, "the text ends at its first NUL");
        FuzzCheck(bytes.find(*text) != std::string_view::npos, "the text stands in the file");
    }
    return 0;
}
