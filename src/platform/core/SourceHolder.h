#pragma once

#include <functional>

typedef struct _GSource GSource;

// A timeout on the main loop that calls a C++ callable: after `milliseconds`, and again
// every period for as long as the callable returns true. The holder removes its source
// when it goes or starts anew, so a callback never outlives its owner; the callable may
// cancel, restart or destroy its own holder. Another thread may start it, for a call on
// the main loop, as long as no one else touches the holder meanwhile.
class SourceHolder {
public:
    SourceHolder() = default;
    SourceHolder(const SourceHolder&) = delete;
    SourceHolder& operator=(const SourceHolder&) = delete;
    ~SourceHolder() { Cancel(); }

    void Start(unsigned milliseconds, std::function<bool()> tick);
    void Cancel();
    bool IsActive() const;

private:
    GSource* m_source = nullptr;
};
