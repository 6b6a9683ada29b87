#pragma once

#include <string>
#include <string_view>

// A member name's bytes as UTF-8 text, whatever the archive's flags claim: the name
// ends at its first NUL, and every byte that starts no valid UTF-8 sequence becomes
// U+FFFD.
std::string DecodeEntryName(std::string_view raw);

// Strips what could make a name climb out of the base folder, repeating until none
// applies: a drive prefix (any first character and a colon), one leading '\' or '/',
// everything up to and including "\..\", "\../", "/../" or "/..\" (first occurrence,
// in that order), a leading "..\" or "../".
std::string CleanEntryName(std::string_view name);
