#include <gtest/gtest.h>

#include <filesystem>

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
    void OnTestStart(const ::testing::TestInfo&) override { m_taken = false; }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!result.failed() || m_taken || info == nullptr || g_session.Display().empty()) return;
        m_taken = true;
        std::filesystem::create_directories(TOLVIN_UI_FAILURES);
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        g_session.Screenshot(std::string(TOLVIN_UI_FAILURES) + "/" + name + ".png");
    }
    bool m_taken = false;
};

}  // namespace

XvfbSession& UiSession() {
    return g_session;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    InstallTempHome();
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return RUN_ALL_TESTS();
}
