/*
 * Counts from the last reload granted: with the default window, deaths at 0, 50 and 70 s give
 * Reload, Wait, Reload.
 */
#include "platform/web/WebProcessRecovery.h"

WebProcessRecovery::Step WebProcessRecovery::Died(Clock::time_point now) {
    if (m_lastReload && now - *m_lastReload < m_window) return Step::Wait;
    m_lastReload = now;
    return Step::Reload;
}
