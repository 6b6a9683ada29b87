#pragma once

#include <chrono>
#include <functional>

// Checks `condition` until it holds or `deadline` has passed; `step` runs between
// checks (a main-loop iteration in ui tests; a short pause when none is given).
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline,
               const std::function<void()>& step = {});
