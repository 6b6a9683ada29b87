#include "platform/core/TimerSet.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "support/Wait.h"

namespace {

// `condition`, looked at once the main loop has run what is due: nothing else runs it here.
std::function<bool()> AfterIterating(std::function<bool()> condition) {
    return [condition = std::move(condition)] {
        g_main_context_iteration(nullptr, FALSE);
        return condition();
    };
}

TEST(TimerSet, TicksByIdUntilKilledAndSettingAgainRestarts) {
    std::vector<int> ticks;
    TimerSet timers([&](int id) { ticks.push_back(id); });
    timers.Set(7, 5);
    timers.Set(9, 5);
    timers.Set(9, 3600 * 1000);  // the same id again replaces the first period
    ASSERT_TRUE(WaitUntil(AfterIterating([&] { return ticks.size() >= 3; }), std::chrono::seconds(5)));
    for (int id : ticks)
        EXPECT_EQ(id, 7);
    timers.Kill(7);
    EXPECT_FALSE(timers.IsSet(7));
    EXPECT_TRUE(timers.IsSet(9));
}

TEST(TimerSet, AHandlerMayKillItsOwnTimer) {
    int ticks = 0;
    TimerSet* self = nullptr;
    TimerSet timers([&](int id) {
        ++ticks;
        self->Kill(id);
    });
    self = &timers;
    timers.Set(5000, 1);
    ASSERT_TRUE(WaitUntil(AfterIterating([&] { return ticks == 1; }), std::chrono::seconds(5)));
    // Another timer running past a few periods of the first: the first ticked once only.
    bool later = false;
    g_timeout_add(
        30,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &later);
    ASSERT_TRUE(WaitUntil(AfterIterating([&] { return later; }), std::chrono::seconds(5)));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timers.IsSet(5000));
}

}  // namespace
