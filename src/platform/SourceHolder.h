#pragma once

#include <functional>

// A timeout on the main loop that calls a C++ callable: after `milliseconds`, and again
// every period for as long as the callable returns true. The holder removes its source
// when it goes or starts anew, so a callback never outlives its owner; the callable may
// cancel, restart or destroy its own holder.
class SourceHolder {
public:
    SourceHolder() = default;
    SourceHolder(const SourceHolder&) = delete;
    SourceHolder& operator=(const SourceHolder&) = delete;
    ~SourceHolder() { Cancel(); }

    void Start(unsigned milliseconds, std::function<bool()> tick);
    void Cancel();
    bool IsActive() const { return m_source != 0; }

private:
    struct Callback;
    unsigned m_source = 0;
    Callback* m_callback = nullptr;
};
