#include "frame/GameWindowEnd.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;

// `condition`, looked at once the main loop has run what is due: nothing else runs it here.
std::function<bool()> AfterIterating(std::function<bool()> condition) {
    return [condition = std::move(condition)] {
        g_main_context_iteration(nullptr, FALSE);
        return condition();
    };
}

TEST(GameWindowEnd, GoesOnOnceTheWindowHasGoneAndNotBefore) {
    bool present = true;
    int looks = 0;
    int wentOn = 0;
    GameWindowEnd end;
    end.Await(
        [&] {
            ++looks;
            return present;
        },
        [&] { ++wentOn; }, 1h);
    ASSERT_TRUE(WaitUntil(AfterIterating([&] { return looks >= 3; }), 5s));
    EXPECT_EQ(wentOn, 0) << "went on while the window was still there";

    present = false;
    EXPECT_TRUE(WaitUntil(AfterIterating([&] { return wentOn == 1; }), 5s));
}

TEST(GameWindowEnd, AWindowThatStaysHoldsTheFrameUntilTheDeadlineOnly) {
    constexpr auto kDeadline = 50ms;
    int wentOn = 0;
    GameWindowEnd end;
    const auto started = std::chrono::steady_clock::now();
    end.Await([] { return true; }, [&] { ++wentOn; }, kDeadline);
    ASSERT_TRUE(WaitUntil(AfterIterating([&] { return wentOn == 1; }), 5s));
    EXPECT_GE(std::chrono::steady_clock::now() - started, kDeadline);
}

}  // namespace
