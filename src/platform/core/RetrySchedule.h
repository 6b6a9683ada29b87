#pragma once

// The pauses before each new attempt at something that keeps failing: the first pause,
// then twice the last one each time, never more than the cap. A success starts it over.
class RetrySchedule {
public:
    RetrySchedule(unsigned firstMilliseconds, unsigned capMilliseconds);

    // The pause before the next attempt; each call stands for one more failure.
    unsigned NextPause();
    // The attempt succeeded: the next failure pauses the first pause again.
    void Reset();

private:
    unsigned m_first;
    unsigned m_cap;
    unsigned m_next;
};
