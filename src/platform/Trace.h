#pragma once

#include <string_view>

// A diagnostic line for developers: GLib's log, domain "tolvin", debug level, shown
// with G_MESSAGES_DEBUG=tolvin.
void Trace(std::string_view line);
