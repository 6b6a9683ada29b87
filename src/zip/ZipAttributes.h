#pragma once

#include <cstdint>

// The member's attribute bits (kZipAttr...) from the host system in the high byte of
// `versionMadeBy` and the external attributes: MS-DOS bits for MS-DOS, NTFS and VFAT
// hosts and host 7; the Unix mode in the high half for every other host.
std::uint32_t AttributesFromHost(std::uint16_t versionMadeBy, std::uint32_t externalAttributes);
