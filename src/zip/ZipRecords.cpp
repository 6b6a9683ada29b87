/*
 * Parses the end record, central headers and local headers of a zip archive from a byte span. A
 * caller finds the end record, reads it, steps through central headers by their Span and checks
 * each local header it needs against its central one. The parsers first test the whole fixed part
 * with Inside; that is what allows them to dereference the optional field reads without checking
 * each.
 */
#include "zip/ZipRecords.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint64_t kMaxEndSearch = 65535;
constexpr std::uint16_t kFlagSizesFollowData = 0x8;

bool Inside(ZipBytes data, std::uint64_t offset, std::uint64_t size) {
    // Compares by subtraction because offset + size could wrap. The first test must come first: it
    // keeps data.size() - offset from going below zero.
    return offset <= data.size() && size <= data.size() - offset;
}

}  // namespace

std::optional<std::uint16_t> ReadLe16(ZipBytes data, std::uint64_t offset) {
    if (!Inside(data, offset, 2)) return std::nullopt;
    // The high byte is shifted before the two are joined, so bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::optional<std::uint32_t> ReadLe32(ZipBytes data, std::uint64_t offset) {
    if (!Inside(data, offset, 4)) return std::nullopt;
    // Widened to unsigned before shifting: a top byte of 0x80 or more shifted by 24 does not fit a
    // signed int. Bytes 50 4B 05 06 give 0x06054B50.
    return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
           static_cast<std::uint32_t>(data[offset + 2]) << 16 |
           static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

std::optional<std::uint64_t> FindEndRecord(ZipBytes data) {
    // Tools scan the tail backwards in overlapping 1028-byte windows; that finds the
    // same signature as this plain backward scan over the same bytes.
    std::uint64_t size = data.size();
    if (size < 4) return std::nullopt;
    // For 100000 bytes the scan runs from 99996 down to 34465; for 65535 bytes or fewer it goes
    // down to 0.
    std::uint64_t lowest = size - std::min(size, kMaxEndSearch);
    for (std::uint64_t start = size - 4;; --start) {
        if (ReadLe32(data, start) == kEndSignature) return start;
        // Tested for equality before the decrement, since an unsigned start would wrap below 0 and
        // a "start >= lowest" condition would then never end the loop.
        if (start == lowest) return std::nullopt;
    }
}

std::optional<EndRecord> ReadEndRecord(ZipBytes data, std::uint64_t position) {
    // The signature may sit too close to the end for a full 22-byte record, so the size is tested
    // again here. An empty optional compares unequal to the signature.
    if (!Inside(data, position, kEndRecordSize) || ReadLe32(data, position) != kEndSignature) {
        return std::nullopt;
    }
    EndRecord record;
    record.thisDisk = *ReadLe16(data, position + 4);
    record.centralDisk = *ReadLe16(data, position + 6);
    record.entriesOnDisk = *ReadLe16(data, position + 8);
    record.totalEntries = *ReadLe16(data, position + 10);
    record.centralSize = *ReadLe32(data, position + 12);
    record.centralOffset = *ReadLe32(data, position + 16);
    record.commentLength = *ReadLe16(data, position + 20);
    return record;
}

std::optional<CentralHeader> ReadCentralHeader(ZipBytes data, std::uint64_t position) {
    if (!Inside(data, position, kCentralHeaderSize) || ReadLe32(data, position) != kCentralSignature) {
        return std::nullopt;
    }
    CentralHeader header;
    header.versionMadeBy = *ReadLe16(data, position + 4);
    header.versionNeeded = *ReadLe16(data, position + 6);
    header.flags = *ReadLe16(data, position + 8);
    header.method = *ReadLe16(data, position + 10);
    header.dosDateTime = *ReadLe32(data, position + 12);
    header.crc = *ReadLe32(data, position + 16);
    header.compressedSize = *ReadLe32(data, position + 20);
    header.uncompressedSize = *ReadLe32(data, position + 24);
    header.nameLength = *ReadLe16(data, position + 28);
    header.extraLength = *ReadLe16(data, position + 30);
    header.commentLength = *ReadLe16(data, position + 32);
    header.diskStart = *ReadLe16(data, position + 34);
    header.internalAttributes = *ReadLe16(data, position + 36);
    header.externalAttributes = *ReadLe32(data, position + 38);
    header.localHeaderOffset = *ReadLe32(data, position + 42);

    // Only the stored copy is shortened. A 300-byte name keeps 259 bytes here, while nameLength
    // stays 300 so that Span still reaches the next header.
    std::uint64_t kept = std::min<std::uint64_t>(header.nameLength, kMaxStoredNameBytes);
    std::uint64_t nameOffset = position + kCentralHeaderSize;
    if (!Inside(data, nameOffset, kept)) return std::nullopt;
    header.rawName.assign(reinterpret_cast<const char*>(data.data() + nameOffset), kept);
    return header;
}

std::optional<LocalMember> CheckLocalHeader(ZipBytes data, std::uint64_t bytesInFront,
                                            const CentralHeader& central) {
    // Central offsets do not count the bytes in front of the archive, so these are added here, in
    // 64 bits.
    std::uint64_t position = bytesInFront + central.localHeaderOffset;
    if (!Inside(data, position, kLocalHeaderSize) || ReadLe32(data, position) != kLocalSignature) {
        return std::nullopt;
    }
    std::uint16_t flags = *ReadLe16(data, position + 6);
    std::uint16_t method = *ReadLe16(data, position + 8);
    if (method != central.method || (method != 0 && method != 8)) return std::nullopt;
    // The local header's own flag decides. When it is set, the sizes and CRC here are not compared
    // and the central header's values are the ones used.
    if ((flags & kFlagSizesFollowData) == 0) {
        if (*ReadLe32(data, position + 14) != central.crc ||
            *ReadLe32(data, position + 18) != central.compressedSize ||
            *ReadLe32(data, position + 22) != central.uncompressedSize) {
            return std::nullopt;
        }
    }
    if (*ReadLe16(data, position + 26) != central.nameLength) return std::nullopt;
    LocalMember member;
    member.extraLength = *ReadLe16(data, position + 28);
    // For a header at 500 with an 8-byte name and a 28-byte extra field, the extra field starts at
    // 538 and the data at 566. Neither place is checked against the end of the archive here; users
    // of these offsets must do that themselves.
    member.extraOffset = position + kLocalHeaderSize + central.nameLength;
    member.dataOffset = member.extraOffset + member.extraLength;
    return member;
}
