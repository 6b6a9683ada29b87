#pragma once

#include <string_view>

// A diagnostic line for developers: GLib's log, domain "tolvin", debug level, shown
// with G_MESSAGES_DEBUG=tolvin. A line end at the end of `line` is left to the log.
void Trace(std::string_view line);

// A line for the user: the same log at warning level, on standard error by default.
void TraceWarning(std::string_view line);
