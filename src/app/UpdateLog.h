#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The update log: the data folder followed by "res/update.log".
std::string GetUpdateLogPath();

// One line of the log as UTF-16LE bytes, CRLF included:
// "%2d-%2d-%2d %2d:%2d:%2d : \tUpdateModule\t<text>\r\n" with blank-padded fields.
std::string FormatUpdateLogLine(const std::tm& localTime, std::string_view text);

// Appends one line stamped with the local time. 0 when written; -1 when the file
// cannot be opened (its folder is missing, another writer holds it) or a write fails.
// Never creates folders.
int WriteUpdateLog(std::string_view text);
