// The skinned windows on a screen of twice the density (GDK_SCALE=2): what the screen shows
// is the skins' drawings at twice the size, not the ordinary ones blown up, and the login
// shell is cut to its drawing pixel for pixel.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cache/CacheCleaning.h"
#include "frame/CaptionLayout.h"
#include "frame/CaptionStrip.h"
#include "login/CDodiroLogin.h"
#include "login/LoginFormLayout.h"
#include "login/LoginPages.h"
#include "login/LoginPopupDlg.h"
#include "login/VersionText.h"
#include "platform/system/Toolkit.h"
#include "platform/window/SurfaceShape.h"
#include "support/ModalRun.h"
#include "support/ScreenPixels.h"
#include "support/SkinLikeness.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/MessageBoxLayout.h"
#include "uikit/PngImage.h"
#include "uikit/TouchButton.h"

namespace {

using namespace std::chrono_literals;

// The toolkit reads the scale when it opens the display: before anything of this program
// runs. The screen is large enough for the login shell at twice its size.
const bool kDenseScreen =
    setenv("GDK_SCALE", "2", 1) == 0 && setenv("TOLVIN_XVFB_SCREEN", "2560x1440x24", 1) == 0;

// The boss key's caption button: lettered, so that its drawings differ in many pixels.
constexpr const CaptionButton& kButton = kCaptionButtons[5];

// A window with the caption strip and one caption button on it, as the frame paints them.
class StripWindow : public Dialog {
public:
    StripWindow() : Dialog(DialogDescription{kStripSize}), m_button(kButton.command) {}

    static constexpr Size kStripSize{420, kCaptionHeight};
    static constexpr Rect kButtonPlace{310, kCaptionButtonTop, kButton.size.width, kButton.size.height};

protected:
    void DoDataExchange() override { BindControl(m_button); }
    void OnInitDialog() override {
        m_strip.Load();
        m_button.SetWindowPos(kButtonPlace);
        m_button.SetImages(kButton.normal, kButton.hover, kButton.pressed);
    }
    void OnPaint(cairo_t* cr) override { m_strip.Paint(cr, kStripSize.width); }

private:
    CaptionStrip m_strip;
    CTouchButton m_button;
};

class DenseScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(kDenseScreen);
        ASSERT_TRUE(InitToolkit());
    }
    void SetUp() override { MoveTo(2559, 1439); }
};

TEST_F(DenseScreen, TheWindowsHaveTwiceTheirSizeInDevicePixels) {
    StripWindow strip;
    ASSERT_TRUE(strip.Create());
    EXPECT_EQ(strip.ScaleFactor(), kDenseScale);
    strip.MoveWindow({100, 100});
    strip.ShowWindow(true);
    std::optional<Rect> shown;
    ASSERT_TRUE(WaitUntil([&] { return (shown = ViewableRect(strip.NativeWindow())).has_value(); }, 10s));
    EXPECT_EQ(shown->width, StripWindow::kStripSize.width * kDenseScale);
    EXPECT_EQ(shown->height, StripWindow::kStripSize.height * kDenseScale);
}

TEST_F(DenseScreen, TheCaptionStripAndItsButtonShowTheirDenseDrawings) {
    StripWindow strip;
    ASSERT_TRUE(strip.Create());
    strip.MoveWindow({100, 100});
    strip.ShowWindow(true);
    std::optional<Rect> place;
    ASSERT_TRUE(WaitUntil([&] { return (place = ViewableRect(strip.NativeWindow())).has_value(); }, 10s));
    const Rect button = Dense(StripWindow::kButtonPlace);
    // Painted once the button's face and the strip's left piece are there.
    CairoSurface face = LoadPngImage(kButton.normal, kDenseScale);
    CairoSurface left = LoadPngImage(kCaptionLeftImage, kDenseScale);
    Point probe{0, button.height / 2};
    while (probe.x + 1 < button.width && PixelOf(face.get(), probe.x, probe.y) >> 24 != 0xFF)
        ++probe.x;
    // The strip, and the button's face over it where it lies.
    auto paint = [](cairo_t* cr) {
        CaptionStrip strip;
        strip.Load();
        strip.Paint(cr, StripWindow::kStripSize.width);
        CairoSurface face = LoadPngImage(kButton.normal, DeviceScaleOf(cr));
        cairo_set_source_surface(cr, face.get(), StripWindow::kButtonPlace.x, StripWindow::kButtonPlace.y);
        cairo_paint(cr);
    };
    CairoSurface dense = Painted(StripWindow::kStripSize, kDenseScale, paint);
    CairoSurface blownUp = Painted(StripWindow::kStripSize, 1, paint);
    Likeness stripAlone;
    Likeness captionButton;
    // Painted once the button's face and the strip's left piece are there, and counted once the
    // picture is the dense drawing throughout: under load a part may paint a frame later.
    std::optional<ScreenImage> shown = SettledImage(*place, [&](const ScreenImage& image) {
        if (Distance(image.At(place->x + button.x + probe.x, place->y + button.y + probe.y),
                     PixelOf(face.get(), probe.x, probe.y)) > kNear ||
            Distance(image.At(place->x + 40, place->y + 30), PixelOf(left.get(), 40, 30)) > kNear)
            return false;
        stripAlone = Compare(image, {place->x, place->y}, dense.get(), blownUp.get(), {button});
        captionButton = Compare(image, {place->x, place->y}, dense.get(), blownUp.get(),
                                {{0, 0, button.x, place->height}});
        return ShowsTheDenseDrawing(stripAlone) && ShowsTheDenseDrawing(captionButton);
    });
    EXPECT_TRUE(shown.has_value()) << "strip " << ::testing::PrintToString(stripAlone) << "\ncaption button "
                                   << ::testing::PrintToString(captionButton);
}

TEST_F(DenseScreen, TheMessageBoxAndItsButtonsShowTheirDenseDrawings) {
    using namespace message_box;
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出？");
    CairoSurface background = LoadPngImage(kBackgroundImage, kDenseScale);
    // A pixel of the panel's gold frame.
    const Point probe{2, 100};
    const auto caption = Rect{static_cast<int>(kCaptionBox.x), static_cast<int>(kCaptionBox.y),
                              static_cast<int>(kCaptionBox.width), static_cast<int>(kCaptionBox.height)};
    const auto text = Rect{static_cast<int>(kTextBox.x), static_cast<int>(kTextBox.y),
                           static_cast<int>(kTextBox.width), static_cast<int>(kTextBox.height)};
    std::vector<Rect> notPanel = {Dense(caption), Dense(text)};
    for (const ButtonPlace& button : kButtons)
        notPanel.push_back(Dense(button.rect));
    const Rect ok = Dense(kButtons[0].rect);
    std::optional<ScreenImage> shown;
    std::optional<Rect> place;
    Likeness panel;
    Likeness okButton;
    RunModalAnd(box, probe, PixelOf(background.get(), probe.x, probe.y) & 0xFFFFFF, [&](const Rect& rect) {
        place = rect;
        // Counted once it is the dense drawing throughout: the buttons may paint a frame later.
        shown = SettledImage(rect, [&](const ScreenImage& image) {
            panel = Compare(image, {rect.x, rect.y}, kBackgroundImage, notPanel);
            okButton = Compare(image, {rect.x + ok.x, rect.y + ok.y}, kButtons[0].normal);
            return ShowsTheDenseDrawing(panel) && ShowsTheDenseDrawing(okButton);
        });
        box.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->width, kSize.width * kDenseScale);
    EXPECT_TRUE(shown.has_value()) << "panel " << ::testing::PrintToString(panel) << "\nOK button "
                                   << ::testing::PrintToString(okButton);
}

constexpr std::uint32_t kPageColour = 0x2E8B57;

class DenseLoginShell : public DenseScreen {
protected:
    void SetUp() override {
        DenseScreen::SetUp();
        pages.Add("/login", "<!DOCTYPE html><body style='margin:0;background:#2e8b57'></body>");
        setenv("TOLVIN_LOGIN_URL", pages.Url("/login").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TOLVIN_LOGIN_URL");
        PumpEvents();
    }

    // Runs the shell; `look` sees its place and window once the login page shows in the
    // form over it.
    void RunShell(const std::function<void(const Rect& place, unsigned long window)>& look) {
        CDodiroLogin shell(
            {[this](std::unique_ptr<CacheMonitor> monitor) { cacheMonitor = std::move(monitor); }, [] {}});
        const Rect page =
            Dense(login_form::PageRect({0, 0, login_form::kSize.width, login_form::kSize.height}));
        std::optional<Rect> place;
        auto pageShows = [&] {
            place = ViewableRect(shell.NativeWindow());
            return shell.LoginForm() != nullptr && place &&
                   Distance(ScreenPixel(place->x + page.x + 10, place->y + page.y + 10), kPageColour) <= 6;
        };
        auto lookAndEnd = [&] {
            look(*place, shell.NativeWindow());
            shell.EndDialog(0);
        };
        ASSERT_EQ(RunModalWhen(shell, pageShows, lookAndEnd, 60s), 0);
    }

    LoginPages pages;
    std::unique_ptr<CacheMonitor> cacheMonitor;
};

// What the form over the shell covers of it, and the version text drawn into it, in device pixels.
std::vector<Rect> NotTheSkin() {
    const Rect page = login_form::PageRect({0, 0, login_form::kSize.width, login_form::kSize.height});
    return {Dense(page), Dense(login_form::kMinimizeRect), Dense(login_form::kCloseRect),
            Dense(VersionTextBox({1176, 684}))};
}

TEST_F(DenseLoginShell, ShowsItsDenseDrawing) {
    std::optional<ScreenImage> shown;
    Likeness skin;
    RunShell([&](const Rect& place, unsigned long) {
        shown = SettledImage(place, [&](const ScreenImage& image) {
            skin = Compare(image, {place.x, place.y}, 319, NotTheSkin());
            return ShowsTheDenseDrawing(skin);
        });
    });
    EXPECT_TRUE(shown.has_value()) << ::testing::PrintToString(skin);
}

CairoRegion RegionOf(const std::vector<Rect>& rects, int factor) {
    CairoRegion region(cairo_region_create());
    for (const Rect& r : rects) {
        const cairo_rectangle_int_t scaled{r.x * factor, r.y * factor, r.width * factor, r.height * factor};
        cairo_region_union_rectangle(region.get(), &scaled);
    }
    return region;
}

// Away from the version text, which the shell draws into its picture and so into its shape.
void LeaveOutTheVersion(cairo_region_t* region) {
    const Rect box = Dense(VersionTextBox({1176, 684}));
    const cairo_rectangle_int_t r{box.x, box.y, box.width, box.height};
    CairoRegion version(cairo_region_create_rectangle(&r));
    cairo_region_subtract(region, version.get());
}

TEST_F(DenseLoginShell, IsCutToItsDenseDrawingPixelForPixel) {
    CairoRegion shape;
    RunShell([&](const Rect&, unsigned long window) { shape = RegionOf(WindowShape(window), 1); });
    ASSERT_NE(shape, nullptr);
    // Without a compositor the shell keeps its opaque pixels.
    CairoSurface dense = LoadPngImage(319, kDenseScale);
    CairoSurface ordinary = LoadPngImage(319);
    CairoRegion expected = RegionOf(OpaqueRectsOf(dense.get(), ShapeKeeps::Opaque), 1);
    CairoRegion blownUp = RegionOf(OpaqueRectsOf(ordinary.get(), ShapeKeeps::Opaque), kDenseScale);
    for (cairo_region_t* region : {shape.get(), expected.get(), blownUp.get()})
        LeaveOutTheVersion(region);
    EXPECT_TRUE(cairo_region_equal(shape.get(), expected.get()));
    EXPECT_FALSE(cairo_region_equal(expected.get(), blownUp.get())) << "the drawings cut the same shape: "
                                                                       "nothing would tell them apart";
}

}  // namespace
