#pragma once

#include <chrono>
#include <functional>

// Waiting in ui tests: the main loop runs while a test waits, so that its windows answer.

// Runs everything that the main loop has pending.
void PumpEvents();

// Runs the main loop until `condition` holds or `deadline` has passed; true when it held.
// The condition is checked after each event and every few milliseconds besides, so that
// what only the X server shows (pixels, window places) is seen too.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::seconds(10));
