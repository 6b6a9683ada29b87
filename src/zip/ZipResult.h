#pragma once

#include <cstdint>

// What every ZipReader operation returns.
enum class ZipResult : std::uint32_t {
    Ok = 0,
    NoFile = 0x200,             // the archive could not be opened, or the target could not be created
    WriteFailed = 0x400,        // writing the target file failed
    Corrupt = 0x700,            // the member's headers are inconsistent
    ReadFailed = 0x800,         // the member's extra data could not be read
    BadPassword = 0x1000,       // the encryption header check failed
    BadArgument = 0x10000,      // index out of range
    InflateFailed = 0x5000000,  // the data could not be decoded
};

// "Corrupt" and so on, for messages.
const char* ZipResultName(ZipResult result);
