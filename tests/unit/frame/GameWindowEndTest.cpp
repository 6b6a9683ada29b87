/*
 * Checks how the frame is let go on once a game window has gone, with the default GLib main
 * context turned by hand. Await takes a presence check, a callback and a deadline, and Look is the
 * report that has the window checked again. The tests count the callback's runs: one in total,
 * from the main loop, after a report finds the window gone or the deadline passes.
 */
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

// Runs what the main loop has due, without waiting for anything more.
void RunDue() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

TEST(GameWindowEnd, GoesOnAtTheFirstReportAfterTheWindowHasGoneAndNotBefore) {
    bool present = true;
    int wentOn = 0;
    GameWindowEnd end;
    // The hour keeps the deadline out of play, so only a report can raise the count.
    end.Await([&] { return present; }, [&] { ++wentOn; }, 1h);
    end.Look();
    RunDue();
    EXPECT_EQ(wentOn, 0) << "went on while the window was still there";

    present = false;
    RunDue();
    EXPECT_EQ(wentOn, 0) << "went on without a report: the window is looked at only when one comes";
    end.Look();
    // Both reports find the window gone before the loop has run, yet they must add up to one
    // callback.
    end.Look();
    EXPECT_TRUE(WaitUntil(AfterIterating([&] { return wentOn == 1; }), 5s));
    RunDue();
    EXPECT_EQ(wentOn, 1) << "went on twice";
}

TEST(GameWindowEnd, AWindowGoneAlreadyLetsTheFrameGoOnAtOnce) {
    int wentOn = 0;
    GameWindowEnd end;
    end.Await([] { return false; }, [&] { ++wentOn; }, 1h);
    EXPECT_EQ(wentOn, 0) << "goes on from the main loop, not inside the call";
    EXPECT_TRUE(WaitUntil(AfterIterating([&] { return wentOn == 1; }), 5s));
}

TEST(GameWindowEnd, AWindowThatStaysHoldsTheFrameUntilTheDeadlineOnly) {
    constexpr auto kDeadline = 50ms;
    int wentOn = 0;
    GameWindowEnd end;
    // Taken before Await, so the measured time cannot come out shorter than the deadline.
    const auto started = std::chrono::steady_clock::now();
    end.Await([] { return true; }, [&] { ++wentOn; }, kDeadline);
    ASSERT_TRUE(WaitUntil(AfterIterating([&] { return wentOn == 1; }), 5s));
    EXPECT_GE(std::chrono::steady_clock::now() - started, kDeadline);
    end.Look();
    RunDue();
    EXPECT_EQ(wentOn, 1) << "a report after the deadline goes on a second time";
}

}  // namespace
