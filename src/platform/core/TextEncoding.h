#pragma once

#include <string>
#include <string_view>

// `bytes` as valid UTF-8: every byte that starts no valid sequence (a NUL too)
// becomes U+FFFD.
std::string MakeValidUtf8(std::string_view bytes);

// `utf8` as UTF-16 little-endian bytes, repaired as MakeValidUtf8 does first.
std::string Utf8ToUtf16Le(std::string_view utf8);
