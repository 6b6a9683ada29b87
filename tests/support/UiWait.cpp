#include "support/UiWait.h"

#include <glib.h>

#include "platform/SourceHolder.h"
#include "support/Wait.h"

void PumpEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    return WaitUntil(condition, deadline, [] {
        SourceHolder wake;
        wake.Start(5, [] { return false; });
        g_main_context_iteration(nullptr, TRUE);
    });
}
