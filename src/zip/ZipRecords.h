#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The fixed records of a zip archive, read from bytes in memory. Every read checks
// that its bytes lie inside the input; nothing here touches files.

using ZipBytes = std::span<const std::uint8_t>;

// Little-endian fields; nothing when they do not lie wholly inside `data`.
std::optional<std::uint16_t> ReadLe16(ZipBytes data, std::uint64_t offset);
std::optional<std::uint32_t> ReadLe32(ZipBytes data, std::uint64_t offset);

inline constexpr std::uint64_t kEndRecordSize = 22;
inline constexpr std::uint64_t kCentralHeaderSize = 46;
inline constexpr std::uint64_t kLocalHeaderSize = 30;
// Longest part of a name that is kept; the rest of a longer name is skipped.
inline constexpr std::size_t kMaxStoredNameBytes = 259;

// Where the end-of-central-directory signature nearest to the end of `data` starts,
// looking only at the last 65535 bytes.
std::optional<std::uint64_t> FindEndRecord(ZipBytes data);

struct EndRecord {
    std::uint16_t thisDisk = 0;
    std::uint16_t centralDisk = 0;
    std::uint16_t entriesOnDisk = 0;
    std::uint16_t totalEntries = 0;
    std::uint32_t centralSize = 0;
    std::uint32_t centralOffset = 0;
    std::uint16_t commentLength = 0;
};

std::optional<EndRecord> ReadEndRecord(ZipBytes data, std::uint64_t position);

struct CentralHeader {
    std::uint16_t versionMadeBy = 0;
    std::uint16_t versionNeeded = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t dosDateTime = 0;  // date in the high half, time in the low half
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;
    std::uint16_t commentLength = 0;
    std::uint16_t diskStart = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;
    std::string rawName;  // the first kMaxStoredNameBytes bytes of the name at most

    // Where the next header starts, relative to this one.
    std::uint64_t Span() const {
        return kCentralHeaderSize + std::uint64_t{nameLength} + extraLength + commentLength;
    }
};

// The central directory header at `position`: nothing when its signature is wrong or
// its fixed part or kept name bytes are not all there.
std::optional<CentralHeader> ReadCentralHeader(ZipBytes data, std::uint64_t position);

// What the local header adds to the central one.
struct LocalMember {
    std::uint64_t extraOffset = 0;
    std::uint16_t extraLength = 0;
    std::uint64_t dataOffset = 0;  // where the member's (possibly encrypted) data begins
};

// Checks the local header of `central` against it: signature, method (0 or 8, equal
// to the central one), CRC and sizes unless the sizes follow the data, name length.
// Nothing on any mismatch.
std::optional<LocalMember> CheckLocalHeader(ZipBytes data, std::uint64_t bytesInFront,
                                            const CentralHeader& central);
