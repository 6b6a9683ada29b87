#pragma once

#include <string>

// The body of a GET of `url` as text, or the empty string when there is no usable
// answer (no connection, a timeout, status 400 or above). The body is read as UTF-8
// with invalid bytes replaced, ends at its first NUL, and is cut at 64 KiB. Blocks
// the caller for at most a few seconds; throws nothing.
std::string HttpGetText(const std::string& url);
