#pragma once

#include <chrono>
#include <functional>

#include "platform/core/SourceHolder.h"

// The wait for a game window that was told to close: the frame goes on once the window has
// gone, or at a deadline, so that a game window that hangs does not hold the frame. The
// main loop runs meanwhile; nothing waits on the UI thread.
class GameWindowEnd {
public:
    // Looks every few milliseconds whether `present` still holds, and calls `then` once, when
    // it holds no more or when `deadline` has passed. A wait started anew replaces the one
    // before; the object's end cancels it.
    void Await(std::function<bool()> present, std::function<void()> then, std::chrono::milliseconds deadline);

private:
    SourceHolder m_look;
};
