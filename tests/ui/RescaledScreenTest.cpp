// A window on a screen whose scale changes while it shows, as when it moves to a screen of
// 200 %: the desktop's settings manager tells the toolkit, and the window repaints with the
// skins' dense drawings.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Toolkit.h"
#include "support/ModalRun.h"
#include "support/ScreenPixels.h"
#include "support/SkinLikeness.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XSettingsManager.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/MessageBoxLayout.h"
#include "uikit/PngImage.h"

namespace {

using namespace std::chrono_literals;
using namespace message_box;

Rect Logical(const TextBox& box) {
    return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
            static_cast<int>(box.height)};
}

class RescaledScreen : public ::testing::Test {
protected:
    // The manager speaks before the toolkit opens the display, which then starts at scale 1.
    static void SetUpTestSuite() {
        settings = std::make_unique<XSettingsManager>();
        ASSERT_TRUE(settings->Start(1));
        ASSERT_TRUE(InitToolkit());
    }
    static void TearDownTestSuite() { settings.reset(); }
    void SetUp() override { MoveTo(1599, 899); }

    static std::unique_ptr<XSettingsManager> settings;
};

std::unique_ptr<XSettingsManager> RescaledScreen::settings;

TEST_F(RescaledScreen, TheMessageBoxRepaintsWithTheDenseDrawingsWhenItsScaleBecomesTwo) {
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出？");
    // A pixel of the panel's gold frame, in the ordinary drawing and in the dense one.
    const Point probe{1, 50};
    CairoSurface ordinary = LoadPngImage(kBackgroundImage);
    CairoSurface dense = LoadPngImage(kBackgroundImage, kDenseScale);
    std::optional<Rect> before;
    std::optional<Rect> after;
    std::optional<ScreenImage> shown;
    RunModalAnd(box, probe, PixelOf(ordinary.get(), probe.x, probe.y) & 0xFFFFFF, [&](const Rect& rect) {
        before = rect;
        settings->SetWindowScale(kDenseScale);
        const Point denseProbe{probe.x * kDenseScale, probe.y * kDenseScale};
        if (WaitUntil(
                [&] {
                    after = ViewableRect(box.NativeWindow());
                    return box.ScaleFactor() == kDenseScale && after && after->width == kSize.width * kDenseScale;
                },
                10s))
            shown = SettledImage(*after, [&](const ScreenImage& image) {
                return Distance(image.At(after->x + denseProbe.x, after->y + denseProbe.y),
                                PixelOf(dense.get(), denseProbe.x, denseProbe.y)) <= kNear;
            });
        box.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->width, kSize.width);
    ASSERT_TRUE(shown.has_value()) << "the box did not come to scale 2 and settle";

    std::vector<Rect> notPanel = {Dense(Logical(kCaptionBox)), Dense(Logical(kTextBox))};
    for (const ButtonPlace& button : kButtons)
        notPanel.push_back(Dense(button.rect));
    const Likeness panel = Compare(*shown, {after->x, after->y}, kBackgroundImage, notPanel);
    EXPECT_TRUE(ShowsTheDenseDrawing(panel)) << ::testing::PrintToString(panel);
    const Rect ok = Dense(kButtons[0].rect);
    const Likeness okButton = Compare(*shown, {after->x + ok.x, after->y + ok.y}, kButtons[0].normal);
    EXPECT_TRUE(ShowsTheDenseDrawing(okButton)) << ::testing::PrintToString(okButton);
}

}  // namespace
