/*
 * Hands out doubling pauses up to a cap: 100 with cap 1000 gives 100, 200, 400, 800, 1000, 1000,
 * until Reset returns to 100.
 */
#include "platform/core/RetrySchedule.h"

#include <algorithm>

RetrySchedule::RetrySchedule(unsigned firstMilliseconds, unsigned capMilliseconds)
    : m_first(std::min(firstMilliseconds, capMilliseconds)), m_cap(capMilliseconds), m_next(m_first) {}

unsigned RetrySchedule::NextPause() {
    const unsigned pause = m_next;
    // Halving the cap first keeps the doubling from overflowing.
    m_next = pause > m_cap / 2 ? m_cap : pause * 2;
    return pause;
}

void RetrySchedule::Reset() {
    m_next = m_first;
}
