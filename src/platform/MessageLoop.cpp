/*
 * Runs one GLib main loop and ends it on request; the quit flag is never cleared, so later runs
 * return at once.
 */
#include "platform/MessageLoop.h"

#include <glib.h>

namespace {

GMainLoop* g_loop = nullptr;
bool g_quitPosted = false;

}  // namespace

void RunMessageLoop() {
    if (g_quitPosted) return;
    g_loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(g_loop);
    g_main_loop_unref(g_loop);
    g_loop = nullptr;
}

void PostQuitMessage() {
    g_quitPosted = true;
    if (g_loop != nullptr) g_main_loop_quit(g_loop);
}
