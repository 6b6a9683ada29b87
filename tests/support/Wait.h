#pragma once

#include <chrono>
#include <functional>

// The one way tests wait: `condition` is checked until it holds or `deadline` has passed.
// In ui test programs the main loop runs between checks, so that windows answer; elsewhere,
// and on threads other than the main one, the thread pauses a few milliseconds.
//
// Deadlines are scaled for slower builds (TOLVIN_TEST_TIMEOUT_SCALE: three in the sanitized
// tree), the same factor as ctest's timeouts.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));

// `deadline` scaled as WaitUntil scales it, for what waits without it (a watchdog on the
// main loop, a deadline that a program under test gets).
std::chrono::milliseconds Scaled(std::chrono::milliseconds deadline);

// What runs between checks on the main thread, instead of the pause; UiTestMain sets it.
void SetWaitStep(std::function<void()> step);

// While one lives, WaitUntil pauses instead of running that step: for a wait inside gtest's
// own reporting, where nothing that the main loop might run may report in turn.
class PausedWaits {
public:
    PausedWaits();
    ~PausedWaits();
    PausedWaits(const PausedWaits&) = delete;
    PausedWaits& operator=(const PausedWaits&) = delete;
};
