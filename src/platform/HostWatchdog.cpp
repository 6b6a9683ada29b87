#include "platform/HostWatchdog.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

struct HostWatchdog::Shared {
    std::atomic<bool> active{true};
    std::function<void()> onGone;
};

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1000);

gboolean RunOnGone(gpointer data) {
    auto* shared = static_cast<std::shared_ptr<HostWatchdog::Shared>*>(data);
    if ((*shared)->active) (*shared)->onGone();
    return G_SOURCE_REMOVE;
}

// The watchdog asks the X server on a connection of its own, so the main loop
// being busy never delays it.
void Watch(std::shared_ptr<HostWatchdog::Shared> shared, std::string displayName, NativeWindowId host) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return;
    XWindowAttributes attributes;
    while (XGetWindowAttributes(display, host, &attributes) != 0)
        std::this_thread::sleep_for(kPollInterval);
    XCloseDisplay(display);

    g_main_context_invoke_full(
        nullptr, G_PRIORITY_HIGH, RunOnGone, new std::shared_ptr(shared),
        [](gpointer data) { delete static_cast<std::shared_ptr<HostWatchdog::Shared>*>(data); });
    std::this_thread::sleep_for(kPollInterval);
    // The main thread may still be running; tearing down statics under it could
    // crash, so leave without running them.
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace

HostWatchdog::HostWatchdog(NativeWindowId host, std::function<void()> onGone)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->onGone = std::move(onGone);
    std::thread(Watch, m_shared, std::string(gdk_display_get_name(gdk_display_get_default())), host).detach();
}

HostWatchdog::~HostWatchdog() {
    m_shared->active = false;
}
