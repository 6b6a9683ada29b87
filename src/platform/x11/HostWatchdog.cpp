#include "platform/x11/HostWatchdog.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

#include "platform/core/Holders.h"
#include "platform/core/SourceHolder.h"
#include "platform/core/Trace.h"
#include "platform/core/UniqueFd.h"

namespace {

constexpr int kGraceMs = 1000;

using Connection = Holder<xcb_connection_t, xcb_disconnect>;
void FreeReply(void* reply) {
    std::free(reply);
}
template <typename T>
using Reply = Holder<T, FreeReply>;

// Asks the server to tell this connection when `host` goes; false when it has gone already.
bool WatchDestruction(xcb_connection_t* connection, xcb_window_t host) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    Reply<xcb_generic_error_t> error(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, host, XCB_CW_EVENT_MASK, &mask)));
    return error == nullptr;
}

// Takes every event that has arrived; true when one of them says `host` was destroyed.
bool DestroyedAmongEvents(xcb_connection_t* connection, xcb_window_t host) {
    bool destroyed = false;
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) continue;
        destroyed |= reinterpret_cast<xcb_destroy_notify_event_t*>(event.get())->window == host;
    }
    return destroyed;
}

}  // namespace

struct HostWatchdog::Parts {
    std::function<void()> onGone;
    // Written once by the owner when it stops the watch.
    UniqueFd stop{eventfd(0, EFD_CLOEXEC)};
    // Added by the thread, run by the main loop.
    SourceHolder goneCall;
    std::thread thread;

    void Watch(const std::string& displayName, NativeWindowId host);
    // Waits until the owner stops the watch or `connection` has something to read, at
    // most `timeoutMs` (-1: no limit); true when the owner stopped it.
    bool Stopped(xcb_connection_t* connection, int timeoutMs) const {
        pollfd fds[2] = {{stop.get(), POLLIN, 0},
                         {connection != nullptr ? xcb_get_file_descriptor(connection) : -1, POLLIN, 0}};
        int ready = 0;
        do {
            ready = poll(fds, 2, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        return ready < 0 || (fds[0].revents & POLLIN) != 0;
    }
};

// The watchdog listens on a connection of its own, so the main loop being busy never
// delays it, and the server's word that the host is destroyed arrives at once.
void HostWatchdog::Parts::Watch(const std::string& displayName, NativeWindowId host) {
    pthread_setname_np(pthread_self(), "host watchdog");
    if (!stop) {
        TraceWarning("the host window is not watched: no event descriptor");
        return;
    }
    Connection connection(xcb_connect(displayName.c_str(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        TraceWarning("the host window is not watched: display " + displayName + " does not open");
        return;
    }
    const auto window = static_cast<xcb_window_t>(host);
    if (WatchDestruction(connection.get(), window)) {
        xcb_flush(connection.get());
        // A display that closes under us takes the host with it.
        while (!DestroyedAmongEvents(connection.get(), window) &&
               xcb_connection_has_error(connection.get()) == 0) {
            if (Stopped(connection.get(), -1)) return;
        }
    }
    connection.reset();

    goneCall.Start(0, [this] {
        onGone();
        return false;
    });
    // The owner stopping the watch now means the main loop is done with the window;
    // either way nothing is left to wait for. The main thread may still be running:
    // tearing down statics under it could crash, so leave without running them.
    Stopped(nullptr, kGraceMs);
    std::fflush(nullptr);
    _exit(0);
}

HostWatchdog::HostWatchdog(const std::string& displayName, NativeWindowId host, std::function<void()> onGone)
    : m_parts(std::make_unique<Parts>()) {
    m_parts->onGone = std::move(onGone);
    m_parts->thread = std::thread(&Parts::Watch, m_parts.get(), displayName, host);
}

HostWatchdog::~HostWatchdog() {
    const uint64_t one = 1;
    ssize_t written = 0;
    do {
        written = write(m_parts->stop.get(), &one, sizeof one);
    } while (written < 0 && errno == EINTR);
    m_parts->thread.join();
}
