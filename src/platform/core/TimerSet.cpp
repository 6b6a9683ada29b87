#include "platform/core/TimerSet.h"

void TimerSet::Set(int id, unsigned milliseconds) {
    auto& timer = m_timers[id];
    if (timer == nullptr) timer = std::make_unique<SourceHolder>();
    // The handler may kill this timer, or set it anew: the holder then let go of this tick.
    timer->Start(milliseconds, [this, id] {
        m_onTimer(id);
        return true;
    });
}
