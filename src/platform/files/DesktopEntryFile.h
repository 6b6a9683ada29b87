#pragma once

#include <string>
#include <string_view>

// Writes a desktop entry file (replacing an older one whole) and makes it launchable
// the way file managers and desktops expect: the executable bit, and GIO's
// metadata::trusted mark where the session's GIO can store it. True when the file
// was written; the trusted mark is best effort.
bool WriteDesktopEntryFile(const std::string& path, std::string_view text);
