#include <gtest/gtest.h>

// Xlib's macros clash with gtest's names, so it comes after.
#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/system/Toolkit.h"
#include "platform/x11/HostWatchdog.h"
#include "support/CapturedLog.h"
#include "support/TempHome.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;

// The threads of this process named as the watchdog names its own.
int WatchdogThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (ReadTextFile(task.path().string() + "/comm") == "host watchdog\n") ++count;
    }
    return count;
}

bool WarnedAbout(const std::string& text) {
    for (const LogLine& line : LoggedLines()) {
        if (line.domain == "tolvin" && line.warning && line.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

class Watchdog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CaptureLog();
        ASSERT_TRUE(InitToolkit());
    }
};

// A host that stays: the watchdog's owner ends it, and its thread ends with it,
// without a call back.
TEST_F(Watchdog, ThreadEndsWithItsOwner) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    bool called = false;
    {
        HostWatchdog watchdog(ToolkitDisplayName(), DefaultRootWindow(display), [&] { called = true; });
        EXPECT_TRUE(WaitUntil([] { return WatchdogThreads() == 1; }, 10s));
    }
    EXPECT_EQ(WatchdogThreads(), 0);
    EXPECT_FALSE(called);
    XCloseDisplay(display);
}

TEST_F(Watchdog, SaysSoWhenItCannotReachTheDisplay) {
    const std::string nowhere = ":65001";
    HostWatchdog watchdog(nowhere, 1, [] {});
    EXPECT_TRUE(WaitUntil([&] { return WarnedAbout("display " + nowhere); }, 10s));
}

}  // namespace
