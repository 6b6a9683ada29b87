#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SourceHolder.h"

// Calls made later from the main loop, in the order they were posted: for what a bus or a
// toolkit callback must not run itself (a modal window inside a method call would hold up the
// caller's answer). Calls still pending when the holder goes are dropped, also when one of
// them ends the holder's owner.
class DeferredCalls {
public:
    DeferredCalls() = default;
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;
    ~DeferredCalls() { *m_alive = false; }

    void Post(std::function<void()> call);

private:
    std::vector<std::function<void()>> m_calls;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    SourceHolder m_source;
};
