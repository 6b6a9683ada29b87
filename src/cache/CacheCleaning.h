#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

// The cache cleaning, run on threads of its own beside the UI thread, which must keep
// running its main loop: the web engine is only asked from there. None of these may be
// called on the UI thread itself.

// The command a cleaning worker hands to its owner when it is over.
inline constexpr int kCleaningFinished = 10002;

// Removes the web engine's HTTP caches (memory and disk), after tracing what the engine
// holds; what pages store themselves stays. True when it held any and has removed it.
bool CleanUrlCache(std::stop_token stop = {});

// The full cleaning: CleanUrlCache, then the web engine's disk-cache folder, when one
// was set, with CleanFolder.
void CleanCache(std::stop_token stop = {});

// One full cleaning on a thread of its own that then hands kCleaningFinished to
// `command` on the UI thread and waits until it has been handled. The destructor stops
// the wait and joins, so `command` never runs after its owner has gone.
class CacheCleaningWorker {
public:
    explicit CacheCleaningWorker(std::function<void(int command)> command);
    CacheCleaningWorker(const CacheCleaningWorker&) = delete;
    CacheCleaningWorker& operator=(const CacheCleaningWorker&) = delete;

private:
    std::jthread m_thread;
};

// Every `interval` measures the web engine's cache folder (MiB on disk), traces the
// measure and runs a full cleaning when it is over 500, until its owner lets it go: the
// destructor wakes it and joins.
class CacheMonitor {
public:
    static constexpr std::chrono::milliseconds kInterval{10000};

    explicit CacheMonitor(std::chrono::milliseconds interval = kInterval);
    CacheMonitor(const CacheMonitor&) = delete;
    CacheMonitor& operator=(const CacheMonitor&) = delete;

private:
    std::jthread m_thread;
};
