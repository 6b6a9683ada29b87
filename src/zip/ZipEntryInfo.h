#pragma once

#include <cstdint>
#include <string>

// Times as 100-nanosecond ticks since 1601-01-01 UTC, the unit archive tools made
// on the other desktop carry through.
using FileTime = std::uint64_t;

// Attribute bits of a member, in the values of the other desktop's file attributes.
inline constexpr std::uint32_t kZipAttrReadOnly = 0x1;
inline constexpr std::uint32_t kZipAttrHidden = 0x2;
inline constexpr std::uint32_t kZipAttrSystem = 0x4;
inline constexpr std::uint32_t kZipAttrDirectory = 0x10;
inline constexpr std::uint32_t kZipAttrArchive = 0x20;

// The description of one member.
struct ZipEntryInfo {
    std::int32_t index = 0;  // for the request with index -1: the number of entries
    std::string name;        // cleaned, UTF-8, at most 259 characters; may hold '\' separators
    std::uint32_t attributes = 0;
    FileTime accessTime = 0;
    FileTime creationTime = 0;
    FileTime writeTime = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
};
