// A window on a screen whose scale changes while it shows, as when it moves to a screen of
// 200 %: the desktop's settings manager tells the toolkit, and the window repaints with the
// skins' dense drawings.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <optional>
#include <vector>

#include "cache/CacheCleaning.h"
#include "login/CDodiroLogin.h"
#include "login/LoginFormLayout.h"
#include "login/LoginPages.h"
#include "login/VersionText.h"
#include "platform/system/Toolkit.h"
#include "platform/window/SurfaceShape.h"
#include "support/ModalRun.h"
#include "support/ScreenPixels.h"
#include "support/SkinLikeness.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XSettingsManager.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/MessageBoxLayout.h"
#include "uikit/PngImage.h"

namespace {

using namespace std::chrono_literals;
using namespace message_box;

// Large enough for the login shell at twice its size.
const bool kLargeScreen = setenv("TOLVIN_XVFB_SCREEN", "2560x1440x24", 1) == 0;

Rect Logical(const TextBox& box) {
    return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
            static_cast<int>(box.height)};
}

class RescaledScreen : public ::testing::Test {
protected:
    // The manager speaks before the toolkit opens the display, which then starts at scale 1.
    static void SetUpTestSuite() {
        ASSERT_TRUE(kLargeScreen);
        settings = std::make_unique<XSettingsManager>();
        ASSERT_TRUE(settings->Start(1));
        ASSERT_TRUE(InitToolkit());
    }
    static void TearDownTestSuite() { settings.reset(); }
    void SetUp() override { MoveTo(2559, 1439); }
    // Every test starts on a screen of scale 1.
    void TearDown() override {
        settings->SetWindowScale(1);
        PumpEvents();
    }

    static std::unique_ptr<XSettingsManager> settings;
};

std::unique_ptr<XSettingsManager> RescaledScreen::settings;

TEST_F(RescaledScreen, TheMessageBoxRepaintsWithTheDenseDrawingsWhenItsScaleBecomesTwo) {
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出？");
    // A pixel of the panel's gold frame in the ordinary drawing: the box shows at scale 1.
    const Point probe{1, 50};
    CairoSurface ordinary = LoadPngImage(kBackgroundImage);
    std::optional<Rect> before;
    std::optional<Rect> after;
    std::optional<ScreenImage> shown;
    Likeness panel;
    Likeness okButton;
    // Two pictures in a row the same is not enough: under load the buttons may paint a frame
    // later than the panel. The picture counts once it is the dense drawing throughout.
    auto showsDense = [&](const ScreenImage& image, const Rect& place) {
        std::vector<Rect> notPanel = {Dense(Logical(kCaptionBox)), Dense(Logical(kTextBox))};
        for (const ButtonPlace& button : kButtons)
            notPanel.push_back(Dense(button.rect));
        panel = Compare(image, {place.x, place.y}, kBackgroundImage, notPanel);
        const Rect ok = Dense(kButtons[0].rect);
        okButton = Compare(image, {place.x + ok.x, place.y + ok.y}, kButtons[0].normal);
        return ShowsTheDenseDrawing(panel) && ShowsTheDenseDrawing(okButton);
    };
    RunModalAnd(box, probe, PixelOf(ordinary.get(), probe.x, probe.y) & 0xFFFFFF, [&](const Rect& rect) {
        before = rect;
        settings->SetWindowScale(kDenseScale);
        if (WaitUntil(
                [&] {
                    after = ViewableRect(box.NativeWindow());
                    return box.ScaleFactor() == kDenseScale && after &&
                           after->width == kSize.width * kDenseScale;
                },
                10s))
            shown = SettledImage(*after, [&](const ScreenImage& image) { return showsDense(image, *after); });
        box.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->width, kSize.width);
    EXPECT_TRUE(shown.has_value()) << "the box did not come to scale 2 and its dense drawings\npanel "
                                   << ::testing::PrintToString(panel) << "\nOK button "
                                   << ::testing::PrintToString(okButton);
}

CairoRegion RegionOf(const std::vector<Rect>& rects) {
    CairoRegion region(cairo_region_create());
    for (const Rect& r : rects) {
        const cairo_rectangle_int_t area{r.x, r.y, r.width, r.height};
        cairo_region_union_rectangle(region.get(), &area);
    }
    // Away from the version text, which the shell draws into its picture and so into its shape.
    const Rect version = Dense(VersionTextBox({1176, 684}));
    const cairo_rectangle_int_t box{version.x, version.y, version.width, version.height};
    CairoRegion cut(cairo_region_create_rectangle(&box));
    cairo_region_subtract(region.get(), cut.get());
    return region;
}

TEST_F(RescaledScreen, TheLoginShellIsCutToItsDenseDrawingWhenItsScaleBecomesTwo) {
    LoginPages pages;
    pages.Add("/login", "<!DOCTYPE html><body style='margin:0;background:#2e8b57'></body>");
    setenv("TOLVIN_LOGIN_URL", pages.Url("/login").c_str(), 1);
    std::unique_ptr<CacheMonitor> cacheMonitor;
    CDodiroLogin shell(
        {[&](std::unique_ptr<CacheMonitor> monitor) { cacheMonitor = std::move(monitor); }, [] {}});
    // Without a compositor the shell keeps its opaque pixels.
    CairoSurface dense = LoadPngImage(319, kDenseScale);
    CairoRegion expected = RegionOf(OpaqueRectsOf(dense.get(), ShapeKeeps::Opaque));
    const Rect page = login_form::PageRect({0, 0, login_form::kSize.width, login_form::kSize.height});
    bool cut = false;
    // Once the login page shows, at scale 1 (the toolkit may still hear of the last test's end).
    auto pageShows = [&] {
        auto place = ViewableRect(shell.NativeWindow());
        return shell.LoginForm() != nullptr && place && shell.ScaleFactor() == 1 &&
               Distance(ScreenPixel(place->x + page.x + 10, place->y + page.y + 10), 0x2E8B57) <= 6;
    };
    auto rescale = [&] {
        settings->SetWindowScale(kDenseScale);
        cut = WaitUntil(
            [&] {
                if (shell.ScaleFactor() != kDenseScale) return false;
                CairoRegion shape = RegionOf(WindowShape(shell.NativeWindow()));
                return cairo_region_equal(shape.get(), expected.get()) != FALSE;
            },
            10s);
        shell.EndDialog(0);
    };
    EXPECT_EQ(RunModalWhen(shell, pageShows, rescale, 60s), 0);
    unsetenv("TOLVIN_LOGIN_URL");
    EXPECT_TRUE(cut) << "the shell's shape did not become its dense drawing's";
}

}  // namespace
