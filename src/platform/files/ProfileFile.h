#pragma once

#include <optional>
#include <string>
#include <string_view>

// INI files with the rules of the classic profile-file functions: `[section]` lines,
// `key=value` lines, names compared without regard to ASCII case, blanks around names
// and values ignored, one pair of matching single or double quotes dropped from a
// value, CRLF line ends on write. Only the first copy of a section counts, for reads
// and writes alike. Lines we do not understand are kept as they stand.

// Longest value a read returns, in characters; longer values are cut.
inline constexpr std::size_t kMaxProfileValueChars = 259;

// The value of `key` in `section` of the INI text, or nothing when either is missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The INI text with `key` in `section` set to `value`; the section and key are
// added when missing. Nothing when a name or the value cannot be stored in a line
// (line breaks, NUL, '=' in a key, ']' in a section, an empty key).
std::optional<std::string> SetProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value);

// The value, cut to kMaxProfileValueChars, or `fallback` (also cut) when the file,
// section or key is missing.
std::string GetProfileString(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view fallback);

// Creates the file, section and key as needed, never a folder. The file is replaced
// atomically, so a crash leaves the old or the new content, never a mix. A symbolic
// link is written through to its target; a file that is read-only for us by its mode
// bits is not written (false).
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
