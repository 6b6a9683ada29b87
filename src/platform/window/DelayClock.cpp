/*
 * Runs a callback after a delay on the main loop: After wraps it in a MainLoopDelay, which starts
 * a timeout for it at once.
 */
#include "platform/window/DelayClock.h"

#include <utility>

#include "platform/core/SourceHolder.h"

namespace {

class MainLoopDelay : public DelayClock::Pending {
public:
    MainLoopDelay(unsigned milliseconds, std::function<void()> due) {
        m_timeout.Start(milliseconds, [due = std::move(due)] {
            due();
            return false;
        });
    }

private:
    SourceHolder m_timeout;
};

class MainLoopDelays : public DelayClock {
public:
    // The clock keeps no record of the delay; the caller owns the returned object, and the
    // timeout's holder lives inside it.
    std::unique_ptr<Pending> After(unsigned milliseconds, std::function<void()> due) override {
        return std::make_unique<MainLoopDelay>(milliseconds, std::move(due));
    }
};

}  // namespace

DelayClock& MainLoopClock() {
    static MainLoopDelays clock;
    return clock;
}
