/*
 * Finds a section by name in an ELF file of either word size and byte order and returns its bytes,
 * up to the first NUL, as text. ReadElfSectionText opens the file and wraps it in a bounds-checked
 * reader; FindElfSectionText does the parsing and sees the file only through that reader. It goes
 * from the header to the section table, then the name table, then the sections in order. A read
 * that fails on the way ends the search with nothing.
 */
#include "platform/files/FileVersionInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/core/UniqueFd.h"

namespace {

// Bounds that no sane file reaches; they keep a lying header from costing memory.
constexpr std::uint64_t kMaxSectionTable = 16u << 20;
constexpr std::uint64_t kMaxNameTable = 16u << 20;
// Longer section text is cut to this many bytes, not refused.
constexpr std::size_t kMaxText = 4096;

constexpr std::uint32_t kNoBits = 8;            // SHT_NOBITS: the section has no bytes in the file
constexpr std::uint16_t kIndexEscape = 0xFFFF;  // SHN_XINDEX

// Decodes unsigned integers in the file's byte order, whatever the host's. It borrows the bytes
// and checks no bounds, so the caller must keep the buffer alive and large enough.
class Fields {
public:
    Fields(const std::uint8_t* bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    std::uint64_t Get(std::size_t offset, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // The most significant byte comes first: little-endian 34 12 at offset 0 is read at
            // index 1, then 0, giving 0x1234.
            std::size_t index = m_bigEndian ? offset + i : offset + width - 1 - i;
            value = (value << 8) | m_bytes[index];
        }
        return value;
    }

private:
    const std::uint8_t* m_bytes;
    bool m_bigEndian;
};

// Offsets and widths of the fields we use, for 32- and 64-bit files.
struct Layout {
    std::size_t headerSize, shoff, shoffWidth, shentsize, shnum, shstrndx;
    std::size_t entrySize, nameOff, typeOff, offsetOff, sizeOff, linkOff, wordWidth;
};
constexpr Layout kElf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 40, 0, 4, 16, 20, 24, 4};
constexpr Layout kElf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 64, 0, 4, 24, 32, 40, 8};

struct Section {
    std::uint32_t name, type, link;
    std::uint64_t offset, size;
};

// Whether `size` bytes at `offset` lie in the file, asked with one byte, so that a
// lying header costs neither memory nor a long read; offsets that wrap never do.
bool InFile(const ReadAt& read, std::uint64_t offset, std::uint64_t size) {
    std::uint8_t last = 0;
    return size > 0 && offset <= UINT64_MAX - size && read(offset + size - 1, &last, 1);
}

}  // namespace

std::optional<std::string> FindElfSectionText(const ReadAt& read, std::string_view name) {
    std::uint8_t header[64] = {};
    // Byte 4 of these 16 tells the word size, which decides whether the full header is 52 or 64
    // bytes long.
    if (!read(0, header, 16) || header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' ||
        header[3] != 'F') {
        return std::nullopt;
    }
    if ((header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2)) return std::nullopt;
    const Layout& layout = header[4] == 1 ? kElf32 : kElf64;
    if (!read(0, header, layout.headerSize)) return std::nullopt;
    Fields fields(header, header[5] == 2);

    std::uint64_t tableOffset = fields.Get(layout.shoff, layout.shoffWidth);
    std::uint64_t entrySize = fields.Get(layout.shentsize, 2);
    std::uint64_t count = fields.Get(layout.shnum, 2);
    std::uint64_t namesIndex = fields.Get(layout.shstrndx, 2);
    // Larger entries are accepted and used as the stride; smaller ones would let Fields read past
    // the end of `entry`.
    if (tableOffset == 0 || entrySize < layout.entrySize) return std::nullopt;

    std::vector<std::uint8_t> entry(entrySize);
    // Each call overwrites the shared `entry` buffer; the returned Section holds copies of the
    // values, so earlier results stay valid.
    auto readSection = [&](std::uint64_t index) -> std::optional<Section> {
        if (!read(tableOffset + index * entrySize, entry.data(), entry.size())) return std::nullopt;
        Fields f(entry.data(), header[5] == 2);
        return Section{static_cast<std::uint32_t>(f.Get(layout.nameOff, 4)),
                       static_cast<std::uint32_t>(f.Get(layout.typeOff, 4)),
                       static_cast<std::uint32_t>(f.Get(layout.linkOff, 4)),
                       f.Get(layout.offsetOff, layout.wordWidth), f.Get(layout.sizeOff, layout.wordWidth)};
    };

    // Files with many sections keep the real count and name-table index in section 0.
    if (count == 0 || namesIndex == kIndexEscape) {
        auto first = readSection(0);
        if (!first) return std::nullopt;
        if (count == 0) count = first->size;
        if (namesIndex == kIndexEscape) namesIndex = first->link;
    }
    // Dividing the limit keeps a huge count from wrapping the product used below: with 64-byte
    // entries at most 262144 sections pass.
    if (count == 0 || namesIndex >= count || count > kMaxSectionTable / entrySize) return std::nullopt;
    if (!InFile(read, tableOffset, count * entrySize)) return std::nullopt;

    auto names = readSection(namesIndex);
    if (!names || names->type == kNoBits || names->size == 0 || names->size > kMaxNameTable ||
        !InFile(read, names->offset, names->size)) {
        return std::nullopt;
    }
    std::string nameTable(names->size, '\0');
    if (!read(names->offset, nameTable.data(), nameTable.size())) return std::nullopt;

    for (std::uint64_t i = 0; i < count; ++i) {
        auto section = readSection(i);
        if (!section) return std::nullopt;
        if (section->name >= nameTable.size()) continue;
        // The string's own terminator ends the last name even when the table in the file lacks a
        // final NUL.
        std::string_view sectionName(nameTable.c_str() + section->name);
        if (sectionName != name || section->type == kNoBits) continue;
        // An empty section gives an empty string, which differs from nothing found.
        std::string text(std::min<std::uint64_t>(section->size, kMaxText), '\0');
        if (!read(section->offset, text.data(), text.size())) return std::nullopt;
        text.resize(text.find('\0') == text.npos ? text.size() : text.find('\0'));
        return text;
    }
    return std::nullopt;
}

std::optional<std::string> ReadElfSectionText(const std::string& path, std::string_view name) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!fd || fstat(fd.get(), &info) != 0) return std::nullopt;
    auto fileSize = static_cast<std::uint64_t>(info.st_size);
    // Subtracting avoids a sum that could wrap: in a 100-byte file, 20 bytes at offset 90 fail
    // because only 10 remain.
    ReadAt read = [&fd, fileSize](std::uint64_t offset, void* out, std::size_t size) {
        // Even no bytes at all are not there past the end of the file.
        if (offset > fileSize || size > fileSize - offset) return false;
        auto* bytes = static_cast<char*>(out);
        while (size > 0) {
            ssize_t n = pread(fd.get(), bytes, size, static_cast<off_t>(offset));
            // Short reads continue where they stopped; an end of file here means the file shrank
            // after its size was taken.
            if (n <= 0) return false;
            bytes += n;
            offset += static_cast<std::uint64_t>(n);
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    return FindElfSectionText(read, name);
}
