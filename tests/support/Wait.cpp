/*
 * Polls a condition against a scaled steady-clock deadline, running the installed step or sleeping
 * between checks.
 */
#include "support/Wait.h"

#include <thread>
#include <utility>

namespace {

std::function<void()> g_step;
int g_paused = 0;
// Set during static initialization, which runs on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();

}  // namespace

std::chrono::milliseconds Scaled(std::chrono::milliseconds deadline) {
    return deadline * TOLVIN_TEST_TIMEOUT_SCALE;
}

void SetWaitStep(std::function<void()> step) {
    g_step = std::move(step);
}

PausedWaits::PausedWaits() {
    // A count, not a flag, so pauses can nest.
    ++g_paused;
}

PausedWaits::~PausedWaits() {
    --g_paused;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    auto end = std::chrono::steady_clock::now() + Scaled(deadline);
    // The condition is checked before the deadline, so even a zero deadline gets one check.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (g_step && g_paused == 0 && std::this_thread::get_id() == g_mainThread)
            g_step();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
