#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/core/SourceHolder.h"

// Timers by id on the main loop, as windows use them: setting an id that runs already
// restarts it with the new period; each tick calls the handler with the id until killed.
class TimerSet {
public:
    explicit TimerSet(std::function<void(int)> onTimer) : m_onTimer(std::move(onTimer)) {}
    TimerSet(const TimerSet&) = delete;
    TimerSet& operator=(const TimerSet&) = delete;

    void Set(int id, unsigned milliseconds);
    void Kill(int id) { m_timers.erase(id); }
    void KillAll() { m_timers.clear(); }
    bool IsSet(int id) const { return m_timers.count(id) != 0; }

private:
    std::function<void(int)> m_onTimer;
    std::map<int, std::unique_ptr<SourceHolder>> m_timers;
};
