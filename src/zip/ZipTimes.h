#pragma once

#include <cstdint>
#include <span>

#include "zip/ZipEntryInfo.h"

// An MS-DOS date and time (date in the high half) taken as local time.
FileTime FileTimeFromDosDateTime(std::uint32_t dosDateTime);

FileTime FileTimeFromUnixTime(std::int64_t seconds);

struct UnixTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
};
UnixTime UnixTimeFromFileTime(FileTime time);

// Replaces the write, access and creation times of `entry` by those of the first
// "UT" block of a local extra field, each only when its four bytes lie in the field.
void ApplyExtendedTimestamps(std::span<const std::uint8_t> extra, ZipEntryInfo& entry);
