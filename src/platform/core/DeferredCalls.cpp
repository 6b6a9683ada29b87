#include "platform/core/DeferredCalls.h"

#include <utility>

void DeferredCalls::Post(std::function<void()> call) {
    m_calls.push_back(std::move(call));
    if (m_source.IsActive()) return;
    m_source.Start(0, [this] {
        std::shared_ptr<bool> alive = m_alive;
        // Taken out batch by batch: a call may post again, or end the holder with its owner.
        while (*alive && !m_calls.empty()) {
            std::vector<std::function<void()>> calls = std::move(m_calls);
            m_calls.clear();
            for (auto& call : calls) {
                if (!*alive) return false;
                call();
            }
        }
        return false;
    });
}
