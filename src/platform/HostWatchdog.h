#pragma once

#include <functional>
#include <memory>

#include "platform/NativeWindow.h"

// Watches a foreign window from a thread of its own, once a second. When the window
// is gone it runs `onGone` on the main loop, waits one more second and ends the
// process with exit code 0, whether or not the main loop has finished by then.
class HostWatchdog {
public:
    HostWatchdog(NativeWindowId host, std::function<void()> onGone);
    // From here on the watchdog no longer calls back; it still ends the process a
    // second after the host has gone.
    ~HostWatchdog();
    HostWatchdog(const HostWatchdog&) = delete;
    HostWatchdog& operator=(const HostWatchdog&) = delete;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
