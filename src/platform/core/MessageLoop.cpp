/*
 * Runs a GLib main loop owned by a local holder; the global only borrows it for PostQuitMessage,
 * whose flag stays set for good.
 */
#include "platform/core/MessageLoop.h"

#include "platform/core/Holders.h"

namespace {

GMainLoop* g_loop = nullptr;
bool g_quitPosted = false;

}  // namespace

void RunMessageLoop() {
    if (g_quitPosted) return;
    MainLoopHolder loop(g_main_loop_new(nullptr, FALSE));
    g_loop = loop.get();
    g_main_loop_run(loop.get());
    g_loop = nullptr;
}

void PostQuitMessage() {
    g_quitPosted = true;
    if (g_loop != nullptr) g_main_loop_quit(g_loop);
}
