#include "platform/HostWatchdog.h"

#include <X11/Xlib.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/SourceHolder.h"
#include "platform/Trace.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1000);

struct DisplayRelease {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayRelease>;

}  // namespace

struct HostWatchdog::Parts {
    std::function<void()> onGone;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // Added by the thread, run by the main loop.
    SourceHolder goneCall;
    std::thread thread;

    void Watch(const std::string& displayName, NativeWindowId host);
    // Waits one poll interval; true when the owner stopped the watch meanwhile.
    bool StoppedWithinAnInterval() {
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, kPollInterval, [this] { return stopping; });
    }
};

// The watchdog asks the X server on a connection of its own, so the main loop
// being busy never delays it.
void HostWatchdog::Parts::Watch(const std::string& displayName, NativeWindowId host) {
    pthread_setname_np(pthread_self(), "host watchdog");
    DisplayConnection display(XOpenDisplay(displayName.c_str()));
    if (!display) {
        TraceWarning("the host window is not watched: display " + displayName + " does not open");
        return;
    }
    XWindowAttributes attributes;
    while (XGetWindowAttributes(display.get(), host, &attributes) != 0) {
        if (StoppedWithinAnInterval()) return;
    }
    display.reset();

    goneCall.Start(0, [this] {
        onGone();
        return false;
    });
    // The owner stopping the watch now means the main loop is done with the window;
    // either way nothing is left to wait for. The main thread may still be running:
    // tearing down statics under it could crash, so leave without running them.
    StoppedWithinAnInterval();
    std::fflush(nullptr);
    _exit(0);
}

HostWatchdog::HostWatchdog(const std::string& displayName, NativeWindowId host, std::function<void()> onGone)
    : m_parts(std::make_unique<Parts>()) {
    m_parts->onGone = std::move(onGone);
    m_parts->thread = std::thread(&Parts::Watch, m_parts.get(), displayName, host);
}

HostWatchdog::~HostWatchdog() {
    {
        std::lock_guard lock(m_parts->mutex);
        m_parts->stopping = true;
    }
    m_parts->wake.notify_all();
    m_parts->thread.join();
}
