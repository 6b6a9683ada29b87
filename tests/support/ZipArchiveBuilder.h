#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Builds zip archives byte by byte for tests, so that every field can be set or
// broken on purpose.

inline constexpr std::uint16_t kMadeOnMsDos = 0x0014;
inline constexpr std::uint16_t kMadeOnUnix = 0x031E;
inline constexpr std::uint32_t kDos20250101 = 0x5A210000;  // 2025-01-01 00:00:00

struct TestMember {
    std::string name = {};
    std::string content = {};
    std::uint16_t method = 8;
    std::uint16_t flags = 0;  // bit 0 (encrypted) is set by `password`
    std::uint16_t versionMadeBy = kMadeOnUnix;
    std::uint32_t externalAttributes = 0100644u << 16;
    std::uint32_t dosDateTime = kDos20250101;
    std::string localExtra = {};
    std::optional<std::string> password = {};  // traditional encryption with this password
};

struct BuiltArchive {
    std::string bytes;
    // Positions in `bytes` (the prefix included) of each record.
    std::vector<std::size_t> localHeaders;
    std::vector<std::size_t> centralHeaders;
    std::size_t endRecord = 0;
};

// `prefix` goes in front without shifting the archive's own offsets, as when an
// archive is appended to an executable stub.
BuiltArchive BuildArchive(const std::vector<TestMember>& members, std::string_view prefix = {},
                          std::string_view comment = {});

std::string RawDeflate(std::string_view data);
std::uint32_t Crc32Of(std::string_view data);

// An extended-timestamp ("UT") extra block with the given flag byte and times.
std::string ExtendedTimestampBlock(std::uint8_t flags, const std::vector<std::int32_t>& times);
// Any other extra block.
std::string ExtraBlock(std::uint16_t tag, std::string_view data);

void PutLe16(std::string& bytes, std::size_t offset, std::uint16_t value);
void PutLe32(std::string& bytes, std::size_t offset, std::uint32_t value);

// Text that deflates well, `size` bytes long.
std::string CompressibleText(std::size_t size);
// Bytes that do not deflate, `size` long, the same for the same seed.
std::string NoiseBytes(std::size_t size, std::uint32_t seed);
