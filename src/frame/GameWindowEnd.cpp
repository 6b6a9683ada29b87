#include "frame/GameWindowEnd.h"

#include <utility>

void GameWindowEnd::Await(std::function<bool()> present, std::function<void()> then,
                          std::chrono::milliseconds deadline) {
    m_present = std::move(present);
    m_then = std::move(then);
    m_goOn.Start(static_cast<unsigned>(deadline.count()), [this] {
        m_present = nullptr;
        std::function<void()> then = std::move(m_then);
        then();
        return false;
    });
    Look();
}

void GameWindowEnd::Look() {
    // Going on is left to the main loop: a report comes in the middle of the toolkit's work.
    if (m_present && !m_present()) {
        m_present = nullptr;
        std::function<void()> then = std::move(m_then);
        m_goOn.Start(0, [then = std::move(then)] {
            then();
            return false;
        });
    }
}
