#pragma once

#include <string>

// Only web addresses are handed to another program: a page must not be able to
// open local files or start whatever handles a custom scheme.
bool IsWebAddress(const std::string& url);

// Opens `url` in the user's default browser through GIO (no shell). False, and
// nothing started, for anything but an http or https address or when no browser
// could be started.
bool OpenInDefaultBrowser(const std::string& url);
