/*
 * Converts between DOS, Unix and FileTime values, where FileTime counts 100 ns ticks from 1601.
 * DOS times pass through mktime and then the Unix conversion, which the extended timestamps of an
 * extra field also use before they overwrite the entry's times.
 */
#include "zip/ZipTimes.h"

#include <ctime>

#include "zip/ZipRecords.h"

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;  // 1970-01-01 in 1601 ticks
constexpr std::uint16_t kExtendedTimestampTag = 0x5455;       // "UT"

}  // namespace

FileTime FileTimeFromDosDateTime(std::uint32_t dosDateTime) {
    std::uint32_t date = dosDateTime >> 16;
    std::uint32_t time = dosDateTime & 0xFFFF;
    std::tm local{};
    // For example, date 0x5821 gives year 80 + 44 = 124 (2024, as tm counts from 1900), month 0
    // (January) and day 1.
    local.tm_year = static_cast<int>(80 + (date >> 9));
    local.tm_mon = static_cast<int>((date >> 5) & 0xF) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>(time >> 11);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>(2 * (time & 0x1F));
    // Lets mktime decide whether daylight saving applies on that date.
    local.tm_isdst = -1;
    // Out-of-range fields (month 0, hour 31) roll over into the next unit, as mktime
    // does; every field fits, so the result always exists.
    return FileTimeFromUnixTime(std::mktime(&local));
}

FileTime FileTimeFromUnixTime(std::int64_t seconds) {
    return static_cast<FileTime>(seconds * kTicksPerSecond + kUnixEpochTicks);
}

UnixTime UnixTimeFromFileTime(FileTime time) {
    std::int64_t sinceEpoch = static_cast<std::int64_t>(time) - kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    std::int64_t rest = sinceEpoch % kTicksPerSecond;
    // Division truncates toward zero, so times before 1970 need flooring to keep nanoseconds
    // non-negative: -1 tick becomes second -1 and 999999900 ns.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --seconds;
    }
    return {seconds, rest * 100};
}

void ApplyExtendedTimestamps(std::span<const std::uint8_t> extra, ZipEntryInfo& entry) {
    if (extra.size() <= 4) return;
    std::uint64_t position = 0;
    // Requires a byte beyond the four-byte header, so both reads and the flags byte lie inside the
    // field.
    while (position + 4 < extra.size()) {
        std::uint16_t tag = *ReadLe16(extra, position);
        std::uint16_t dataSize = *ReadLe16(extra, position + 2);
        if (tag != kExtendedTimestampTag) {
            position += 4 + std::uint64_t{dataSize};
            continue;
        }
        std::uint8_t flags = extra[position + 4];
        std::uint64_t at = position + 5;
        FileTime* targets[] = {&entry.writeTime, &entry.accessTime, &entry.creationTime};
        for (int bit = 0; bit < 3; ++bit) {
            // An absent time takes up no bytes: flags 5 puts the creation time directly after the
            // write time.
            if ((flags & (1 << bit)) == 0) continue;
            std::optional<std::uint32_t> seconds = ReadLe32(extra, at);
            if (!seconds) break;
            *targets[bit] = FileTimeFromUnixTime(static_cast<std::int32_t>(*seconds));
            at += 4;
        }
        return;
    }
}
