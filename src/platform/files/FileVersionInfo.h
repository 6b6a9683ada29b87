#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads `size` bytes at `offset` into `out`; false when they are not all there, and
// for any size when `offset` lies past the end of the file.
using ReadAt = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

// The text (up to its first NUL) of the ELF section called `name`, read through
// `read`; nothing when the bytes are no ELF file, the section is missing or has no
// bytes in the file, or any header points outside the file.
std::optional<std::string> FindElfSectionText(const ReadAt& read, std::string_view name);

// The same for the file at `path`.
std::optional<std::string> ReadElfSectionText(const std::string& path, std::string_view name);
