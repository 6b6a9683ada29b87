#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "LoginPages.h"
#include "login/LoginFormLayout.h"
#include "login/LoginPopupDlg.h"
#include "platform/system/Toolkit.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/Wait.h"
#include "support/XvfbSession.h"

namespace {

using namespace std::chrono_literals;
using namespace login_form;

constexpr Point kShellAt{60, 80};
constexpr std::uint32_t kShellColour = 0x3366CC;
constexpr std::uint32_t kPageColour = 0x2E8B57;

// `over` at `alpha` of 255 over `under`, channel by channel.
std::uint32_t Blend(std::uint32_t over, std::uint32_t under, unsigned alpha) {
    std::uint32_t blended = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t top = (over >> shift) & 0xFF;
        std::uint32_t bottom = (under >> shift) & 0xFF;
        blended |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
    }
    return blended;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    }
    return true;
}

// Where a compositor blends, the form lets a little of the shell through everywhere but
// the colour key, which lets all of it through.
TEST(LoginFormComposited, IsDrawnAtConstantAlpha250) {
    ASSERT_TRUE(UiSession().StartCompositor());
    ASSERT_TRUE(InitToolkit());
    LoginPages pages;
    pages.Add("/login", "<body style='margin:0;background:#2e8b57'></body>");
    setenv("TOLVIN_LOGIN_URL", pages.Url("/login").c_str(), 1);
    RecordingDialog shell({1176, 684}, kShellColour);
    ASSERT_TRUE(shell.ShowAt(kShellAt));
    auto form = std::make_unique<CLoginPopupDlg>(&shell);
    ASSERT_TRUE(form->Create(&shell));
    form->PlaceOverShell();

    const Rect page = PageRect({0, 0, kSize.width, kSize.height});
    const std::uint32_t expected = Blend(kPageColour, kShellColour, kConstantAlpha);
    const Point probe{kShellAt.x + page.x + 5, kShellAt.y + page.y + 5};
    // Read back by a program of its own, which keeps the main loop from painting meanwhile:
    // only once the page is there.
    ASSERT_TRUE(WaitUntil(
        [&] { return form->Site()->SiteRect() == page && ScreenPixel(probe.x, probe.y) != kShellColour; },
        20s));
    std::uint32_t shown = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Near(shown = ComposedScreenPixel(kShellAt.x + page.x + 5, kShellAt.y + page.y + 5),
                        expected);
        },
        20s))
        << std::hex << shown << " for " << expected;
    EXPECT_NE(shown, kPageColour);
    EXPECT_EQ(ComposedScreenPixel(kShellAt.x + 100, kShellAt.y + 100), kShellColour);
    form.reset();
    unsetenv("TOLVIN_LOGIN_URL");
}

}  // namespace
