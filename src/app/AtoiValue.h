#pragma once

#include <string_view>

// The number at the start of `text` as the C runtime's atoi reads it: leading white
// space and one sign allowed, reading stops at the first non-digit, 0 without digits,
// clamped to the int range. Numbers on the command line and in settings values are
// read this way.
int AtoiValue(std::string_view text);
