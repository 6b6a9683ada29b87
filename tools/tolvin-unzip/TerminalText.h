#pragma once

#include <string>
#include <string_view>

// `text` made safe to print on a terminal, one line: control characters (C0, DEL and
// the C1 range, which some terminals obey too) become C escapes (`\n`, `\t`, `\033`,
// C1 characters as their two UTF-8 bytes in octal), and a backslash becomes `\\`, so
// every escape reads back one way.
std::string EscapeForTerminal(std::string_view text);
