#include <gtest/gtest.h>

#include <filesystem>

#include "platform/web/PageRendering.h"
#include "support/Paths.h"
#include "support/SanitizerReport.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XvfbSession.h"

void InstallTempHome();

namespace {

XvfbSession g_session;

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(g_session.Start()) << "Xvfb and openbox did not start"; }
    void TearDown() override { g_session.Stop(); }
};

// A failed ui test leaves a screenshot of the whole screen in ui-failures/, taken at its
// first failure, while its windows are still there.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        m_name = std::string(info.test_suite_name()) + "." + info.name();
        for (char& c : m_name) {
            if (c == '/') c = '_';
        }
        m_taken = false;
    }
    // Runs under gtest's own lock: nothing here may ask gtest about the current test.
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || m_taken || m_name.empty() || g_session.Display().empty()) return;
        m_taken = true;
        PausedWaits paused;
        std::filesystem::create_directories(TOLVIN_UI_FAILURES);
        g_session.Screenshot(JoinPath(TOLVIN_UI_FAILURES, m_name + ".png"));
    }
    std::string m_name;
    bool m_taken = false;
};

}  // namespace

XvfbSession& UiSession() {
    return g_session;
}

int main(int argc, char** argv) {
    // The tests' web views draw as the client's do on this machine.
    PrepareRendering();
    ::testing::InitGoogleTest(&argc, argv);
    InstallTempHome();
    InstallSanitizerReports();
    WaitOnTheMainLoop();
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return RUN_ALL_TESTS();
}
