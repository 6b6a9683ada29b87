#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

// The web engine's website data of every kind but cookies: its HTTP disk cache, local
// and session storage, databases, service workers and the like. Called from a thread
// other than the UI thread, which must be running its main loop: the engine's calls
// are handed to it and waited for. Each gives up when `stop` is requested first.

struct WebsiteDataRecords {
    std::size_t count = 0;         // sites that hold such data
    std::uint64_t firstBytes = 0;  // the disk-cache bytes of the first of them
};

// What the engine holds; nothing when it could not say.
std::optional<WebsiteDataRecords> FetchWebsiteDataButCookies(std::stop_token stop);

// Removes it all, of every site and every age; true when the engine has done so.
bool ClearWebsiteDataButCookies(std::stop_token stop);
