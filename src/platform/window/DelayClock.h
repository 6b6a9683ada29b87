#pragma once

#include <functional>
#include <memory>

// Where one-shot delays run: the main loop's timeouts, or a clock that a test moves on by hand.
class DelayClock {
public:
    // A delay that is waiting; it never runs once its handle has gone.
    class Pending {
    public:
        virtual ~Pending() = default;
    };

    virtual ~DelayClock() = default;
    // Calls `due` once, `milliseconds` from now, unless the handle has gone by then.
    virtual std::unique_ptr<Pending> After(unsigned milliseconds, std::function<void()> due) = 0;
};

// The main loop's timeouts, for the whole program.
DelayClock& MainLoopClock();
