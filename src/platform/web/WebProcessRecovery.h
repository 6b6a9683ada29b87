#pragma once

#include <chrono>
#include <optional>

// What a page view does when the web process behind it dies (a crash, the memory limit, a
// kill): it reloads the page once by itself; a page whose process dies again within a
// minute of that reload is not reloaded in a loop but waits for the player.
class WebProcessRecovery {
public:
    using Clock = std::chrono::steady_clock;
    enum class Step { Reload, Wait };

    explicit WebProcessRecovery(Clock::duration window = std::chrono::minutes(1)) : m_window(window) {}

    // The process died at `now`.
    Step Died(Clock::time_point now);

private:
    Clock::duration m_window;
    std::optional<Clock::time_point> m_lastReload;
};
