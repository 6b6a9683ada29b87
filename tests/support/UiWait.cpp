#include "support/UiWait.h"

#include <glib.h>

#include "platform/SourceHolder.h"
#include "support/Wait.h"

void PumpEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void WaitOnTheMainLoop() {
    SetWaitStep([] {
        SourceHolder wake;
        wake.Start(5, [] { return false; });
        g_main_context_iteration(nullptr, TRUE);
    });
}
