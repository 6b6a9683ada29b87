#include "platform/TimerSet.h"

#include <glib.h>

void TimerSet::Set(int id, unsigned milliseconds) {
    Kill(id);
    auto timer = std::make_unique<Timer>(Timer{this, id, 0});
    timer->source = g_timeout_add(milliseconds, reinterpret_cast<GSourceFunc>(&TimerSet::Fire), timer.get());
    m_timers[id] = std::move(timer);
}

void TimerSet::Kill(int id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    g_source_remove(it->second->source);
    m_timers.erase(it);
}

void TimerSet::KillAll() {
    for (auto& [id, timer] : m_timers)
        g_source_remove(timer->source);
    m_timers.clear();
}

int TimerSet::Fire(void* data) {
    // The handler may kill this timer, or set it anew: both remove this source, and GLib
    // ignores what a removed source returns.
    auto* timer = static_cast<Timer*>(data);
    timer->owner->m_onTimer(timer->id);
    return G_SOURCE_CONTINUE;
}
