#pragma once

#include <chrono>
#include <functional>

#include "platform/core/SourceHolder.h"

// The wait for a game window that was told to close: the frame goes on once the window has
// gone, or at a deadline, so that a game window that hangs does not hold the frame. The
// main loop runs meanwhile; nothing waits on the UI thread.
class GameWindowEnd {
public:
    // Calls `then` once, on the main loop: when `present` no longer holds, at the start or at
    // a later Look, or when `deadline` has passed. A wait started anew replaces the one
    // before; the object's end cancels it.
    void Await(std::function<bool()> present, std::function<void()> then, std::chrono::milliseconds deadline);
    // Something happened to the window that may have ended it: looks again.
    void Look();

private:
    std::function<bool()> m_present;
    std::function<void()> m_then;
    SourceHolder m_goOn;
};
