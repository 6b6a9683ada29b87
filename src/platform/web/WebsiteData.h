#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>

// The web engine's HTTP caches, in memory and on disk. What pages store themselves
// (cookies, local and session storage, IndexedDB, cache storage) is not touched. Called
// from a thread other than the UI thread, which must be running its main loop: the
// engine's calls are handed to it and waited for. Each gives up when `stop` is requested
// first.

struct WebsiteDataRecords {
    std::size_t count = 0;         // sites that hold such data
    std::uint64_t firstBytes = 0;  // the disk-cache bytes of the first of them
};

// What the engine holds; nothing when it could not say.
std::optional<WebsiteDataRecords> FetchHttpCaches(std::stop_token stop);

// Removes it all, of every site and every age; true when the engine has done so.
bool ClearHttpCaches(std::stop_token stop);
