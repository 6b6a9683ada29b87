/*
 * Ties the tests' waiting to GLib's default main context, so windows handle events while WaitUntil
 * checks its condition.
 */
#include "support/UiWait.h"

#include <glib.h>

#include "platform/core/SourceHolder.h"
#include "platform/window/Dialog.h"
#include "support/Wait.h"

void PumpEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void WaitOnTheMainLoop() {
    SetWaitStep([] {
        SourceHolder wake;
        wake.Start(5, [] { return false; });
        // This blocks until a source is ready; the timer bounds it, or an idle loop could outlast
        // the deadline.
        g_main_context_iteration(nullptr, TRUE);
    });
}

bool BringToFront(Dialog& dialog, const std::function<bool()>& also, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + Scaled(deadline);
    auto there = [&] { return dialog.IsForegroundWindow() && dialog.IsActiveWindow() && (!also || also()); };
    do {
        dialog.SetForegroundWindow();
        // At a timeout scale of three, each try lasts up to 3 s.
        if (WaitUntil(there, std::chrono::seconds(1))) return true;
    } while (std::chrono::steady_clock::now() < end);
    return false;
}
