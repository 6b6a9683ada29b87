#include "platform/core/UiThreadCall.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "support/Wait.h"

namespace {

// A call that keeps its `done` in something it shares with its caller, as the web engine's
// answers do, leaves nothing behind once the wait is over.
TEST(UiThreadCall, WhatTheCallKeptIsFreedAfterTheWait) {
    std::weak_ptr<UiDone> watch;
    std::atomic<bool> over{false};
    bool answered = false;
    std::thread worker([&] {
        auto kept = std::make_shared<UiDone>();
        watch = kept;
        answered = RunOnUiThreadAndWait(
            [kept](UiDone done) {
                *kept = std::move(done);
                (*kept)();
            },
            std::stop_token());
        over = true;
    });
    // This thread is the UI thread: it runs the default main context until the worker is done.
    EXPECT_TRUE(WaitUntil([&] {
        g_main_context_iteration(nullptr, FALSE);
        return over.load();
    }));
    worker.join();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(watch.expired());
}

// Asked on the UI thread, the wait would never end: nothing runs, and the answer is false.
TEST(UiThreadCall, OnTheUiThreadItRunsNothing) {
    bool ran = false;
    EXPECT_FALSE(RunOnUiThreadAndWait(
        [&](UiDone done) {
            ran = true;
            done();
        },
        std::stop_token()));
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_FALSE(ran);
}

}  // namespace
