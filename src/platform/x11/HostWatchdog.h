#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/NativeWindow.h"

// Watches a foreign window on the X display `displayName` from a thread of its own,
// which the X server tells when the window is destroyed. When the window is gone it runs
// `onGone` on the main loop and ends the process with exit code 0 as soon as its owner
// lets it go, or a second later, whether or not the main loop has finished by then. A
// display that does not open is reported as a warning and leaves nothing watched.
class HostWatchdog {
public:
    HostWatchdog(const std::string& displayName, NativeWindowId host, std::function<void()> onGone);
    // Stops the thread and waits for it; once the host has gone, the process ends
    // there.
    ~HostWatchdog();
    HostWatchdog(const HostWatchdog&) = delete;
    HostWatchdog& operator=(const HostWatchdog&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
