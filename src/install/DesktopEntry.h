#pragma once

#include <string>
#include <string_view>
#include <vector>

// One argument of an Exec= line, quoted the way desktop launchers read it back: in
// double quotes when it holds a blank or another reserved character, with '"', '`',
// '$' and '\' escaped inside; '%' doubled, as field codes use it.
std::string QuoteExecArgument(std::string_view argument);

// A string value with the escapes desktop entries use (\s for a leading blank, \n,
// \t, \r, \\).
std::string EscapeDesktopValue(std::string_view value);

// The text of a desktop entry that starts `command` (the program's full path first);
// `name` is shown to the user, `icon` is an icon file's full path. Its StartupWMClass is
// the class of the windows of that program.
std::string FormatDesktopEntry(std::string_view name, const std::vector<std::string>& command,
                               std::string_view icon);
