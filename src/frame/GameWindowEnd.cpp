#include "frame/GameWindowEnd.h"

#include <utility>

namespace {

constexpr unsigned kLookEveryMs = 5;

}  // namespace

void GameWindowEnd::Await(std::function<bool()> present, std::function<void()> then,
                          std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    m_look.Start(kLookEveryMs, [present = std::move(present), then = std::move(then), until] {
        if (present() && std::chrono::steady_clock::now() < until) return true;
        then();
        return false;
    });
}
