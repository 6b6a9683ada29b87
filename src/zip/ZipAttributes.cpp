/*
 * Translates a member's external attributes by its host byte: DOS-style bits are masked, Unix
 * modes mapped.
 */
#include "zip/ZipAttributes.h"

#include "zip/ZipEntryInfo.h"

namespace {

constexpr std::uint32_t kUnixDirectoryBit = 1u << 30;   // S_IFDIR in the high half
constexpr std::uint32_t kUnixOwnerWriteBit = 1u << 23;  // S_IWUSR in the high half

}  // namespace

std::uint32_t AttributesFromHost(std::uint16_t versionMadeBy, std::uint32_t externalAttributes) {
    std::uint8_t host = versionMadeBy >> 8;
    if (host == 0 || host == 7 || host == 11 || host == 14) {
        return externalAttributes &
               (kZipAttrReadOnly | kZipAttrHidden | kZipAttrSystem | kZipAttrDirectory | kZipAttrArchive);
    }
    // Mode 040555 in the high half has bit 30 set and bit 23 clear, giving archive, directory and
    // read-only.
    std::uint32_t attributes = kZipAttrArchive;
    if (externalAttributes & kUnixDirectoryBit) attributes |= kZipAttrDirectory;
    if ((externalAttributes & kUnixOwnerWriteBit) == 0) attributes |= kZipAttrReadOnly;
    return attributes;
}
