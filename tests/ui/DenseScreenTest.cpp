// The skinned windows on a screen of twice the density (GDK_SCALE=2): what the screen shows
// is the skins' drawings at twice the size, not the ordinary ones blown up, and the login
// shell is cut to its drawing pixel for pixel.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cache/CacheCleaning.h"
#include "frame/CaptionLayout.h"
#include "frame/CaptionStrip.h"
#include "platform/SourceHolder.h"
#include "platform/SurfaceShape.h"
#include "platform/Toolkit.h"
#include "shell/CDodiroLogin.h"
#include "shell/VersionText.h"
#include "support/ModalRun.h"
#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/MessageBoxLayout.h"
#include "uikit/PngImage.h"
#include "uikit/TouchButton.h"
#include "weblogin/LoginFormLayout.h"
#include "weblogin/LoginPages.h"
#include "weblogin/LoginPopupDlg.h"

namespace {

using namespace std::chrono_literals;

// The toolkit reads the scale when it opens the display: before anything of this program
// runs. The screen is large enough for the login shell at twice its size.
const bool kDenseScreen =
    setenv("GDK_SCALE", "2", 1) == 0 && setenv("TOLVIN_XVFB_SCREEN", "2560x1440x24", 1) == 0;

constexpr int kScale = 2;
// Pixels where the two drawings differ by more than this in a colour channel tell them apart.
constexpr int kTelling = 40;
// A shown pixel within this of a drawing's pixel is that drawing's.
constexpr int kNear = 12;

int Distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// A picture's pixel (premultiplied ARGB) at device pixel (x, y).
std::uint32_t PixelOf(cairo_surface_t* picture, int x, int y) {
    cairo_surface_flush(picture);
    const int stride = cairo_image_surface_get_stride(picture) / 4;
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture))[y * stride + x];
}

// The ordinary drawing as a window of scale 2 shows it when it paints it as it is.
CairoSurface BlownUp(cairo_surface_t* ordinary) {
    const Size size = ImageSize(ordinary);
    CairoSurface out(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width * kScale, size.height * kScale));
    cairo_surface_set_device_scale(out.get(), kScale, kScale);
    CairoContext cr(cairo_create(out.get()));
    cairo_set_source_surface(cr.get(), ordinary, 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(out.get());
    return out;
}

Rect Dense(const Rect& logical) {
    return {logical.x * kScale, logical.y * kScale, logical.width * kScale, logical.height * kScale};
}

// How the screen compares with a picture's two drawings over the pixels that tell them apart.
struct Likeness {
    int telling = 0;
    int likeDense = 0;
    int likeBlownUp = 0;
};

void PrintTo(const Likeness& l, std::ostream* out) {
    *out << l.telling << " telling pixels, " << l.likeDense << " like the dense drawing, " << l.likeBlownUp
         << " like the ordinary one blown up";
}

// What the screen shows with its top-left device pixel at `origin`, against what it would
// show with the dense drawings (`dense`) and with the ordinary ones blown up (`blownUp`, of
// the same size): over their opaque pixels away from the edge, and none inside `leaveOut`
// (device pixels of the pictures).
Likeness Compare(const ScreenImage& shown, Point origin, cairo_surface_t* dense, cairo_surface_t* blownUp,
                 const std::vector<Rect>& leaveOut = {}) {
    Likeness likeness;
    if (dense == nullptr || blownUp == nullptr) return likeness;
    const int width = cairo_image_surface_get_width(dense);
    const int height = cairo_image_surface_get_height(dense);
    for (int y = 1; y + 1 < height; ++y) {
        for (int x = 1; x + 1 < width; ++x) {
            if (std::any_of(leaveOut.begin(), leaveOut.end(), [&](const Rect& r) {
                    return r.Contains({x, y});
                }))
                continue;
            const std::uint32_t d = PixelOf(dense, x, y);
            const std::uint32_t b = PixelOf(blownUp, x, y);
            if (d >> 24 != 0xFF || b >> 24 != 0xFF || Distance(d, b) <= kTelling) continue;
            ++likeness.telling;
            const std::uint32_t s = shown.At(origin.x + x, origin.y + y);
            likeness.likeDense += Distance(s, d) <= kNear ? 1 : 0;
            likeness.likeBlownUp += Distance(s, b) <= kNear ? 1 : 0;
        }
    }
    return likeness;
}

// The same for picture `id` alone.
Likeness Compare(const ScreenImage& shown, Point origin, int id, const std::vector<Rect>& leaveOut = {}) {
    CairoSurface dense = LoadPngImage(id, kScale);
    if (dense == nullptr || ImageScale(dense.get()) != kScale) return {};
    return Compare(shown, origin, dense.get(), BlownUp(LoadPngImage(id).get()).get(), leaveOut);
}

// `paint` on a window of `size` at scale 2 with what it draws at `drawScale`: 2 draws the
// dense drawings, 1 the ordinary ones, blown up as the window shows them.
CairoSurface Painted(Size size, int drawScale, const std::function<void(cairo_t*)>& paint) {
    CairoSurface drawn(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width * drawScale, size.height * drawScale));
    cairo_surface_set_device_scale(drawn.get(), drawScale, drawScale);
    CairoContext cr(cairo_create(drawn.get()));
    paint(cr.get());
    cr.reset();
    cairo_surface_flush(drawn.get());
    return drawScale == kScale ? std::move(drawn) : BlownUp(drawn.get());
}

// Enough telling pixels to be sure, nearly all of them showing the dense drawing.
bool ShowsTheDenseDrawing(const Likeness& l) {
    return l.telling >= 100 && l.likeDense * 100 >= l.telling * 95 && l.likeBlownUp * 100 <= l.telling * 5;
}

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
    EXPECT_EQ(strip.ScaleFactor(), kScale);
    strip.MoveWindow({100, 100});
    strip.ShowWindow(true);
    std::optional<Rect> shown;
    ASSERT_TRUE(WaitUntil([&] { return (shown = ViewableRect(strip.NativeWindow())).has_value(); }, 10s));
    EXPECT_EQ(shown->width, StripWindow::kStripSize.width * kScale);
    EXPECT_EQ(shown->height, StripWindow::kStripSize.height * kScale);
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
    CairoSurface face = LoadPngImage(kButton.normal, kScale);
    CairoSurface left = LoadPngImage(kCaptionLeftImage, kScale);
    Point probe{0, button.height / 2};
    while (probe.x + 1 < button.width && PixelOf(face.get(), probe.x, probe.y) >> 24 != 0xFF)
        ++probe.x;
    std::optional<ScreenImage> shown = SettledImage(*place, [&](const ScreenImage& image) {
        return Distance(image.At(place->x + button.x + probe.x, place->y + button.y + probe.y),
                        PixelOf(face.get(), probe.x, probe.y)) <= kNear &&
               Distance(image.At(place->x + 40, place->y + 30), PixelOf(left.get(), 40, 30)) <= kNear;
    });
    ASSERT_TRUE(shown.has_value());

    // The strip, and the button's face over it where it lies.
    auto paint = [](cairo_t* cr) {
        CaptionStrip strip;
        strip.Load();
        strip.Paint(cr, StripWindow::kStripSize.width);
        CairoSurface face = LoadPngImage(kButton.normal, DeviceScaleOf(cr));
        cairo_set_source_surface(cr, face.get(), StripWindow::kButtonPlace.x, StripWindow::kButtonPlace.y);
        cairo_paint(cr);
    };
    CairoSurface dense = Painted(StripWindow::kStripSize, kScale, paint);
    CairoSurface blownUp = Painted(StripWindow::kStripSize, 1, paint);
    const Likeness stripAlone = Compare(*shown, {place->x, place->y}, dense.get(), blownUp.get(), {button});
    EXPECT_TRUE(ShowsTheDenseDrawing(stripAlone)) << ::testing::PrintToString(stripAlone);
    const Likeness captionButton =
        Compare(*shown, {place->x, place->y}, dense.get(), blownUp.get(), {{0, 0, button.x, place->height}});
    EXPECT_TRUE(ShowsTheDenseDrawing(captionButton)) << ::testing::PrintToString(captionButton);
}

TEST_F(DenseScreen, TheMessageBoxAndItsButtonsShowTheirDenseDrawings) {
    using namespace message_box;
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出？");
    CairoSurface background = LoadPngImage(kBackgroundImage, kScale);
    // A pixel of the panel's gold frame.
    const Point probe{2, 100};
    std::optional<ScreenImage> shown;
    std::optional<Rect> place;
    RunModalAnd(box, probe, PixelOf(background.get(), probe.x, probe.y) & 0xFFFFFF, [&](const Rect& rect) {
        place = rect;
        shown = SettledImage(rect);
        box.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(place->width, kSize.width * kScale);

    const auto caption = Rect{static_cast<int>(kCaptionBox.x), static_cast<int>(kCaptionBox.y),
                              static_cast<int>(kCaptionBox.width), static_cast<int>(kCaptionBox.height)};
    const auto text = Rect{static_cast<int>(kTextBox.x), static_cast<int>(kTextBox.y),
                           static_cast<int>(kTextBox.width), static_cast<int>(kTextBox.height)};
    std::vector<Rect> notPanel = {Dense(caption), Dense(text)};
    for (const ButtonPlace& button : kButtons)
        notPanel.push_back(Dense(button.rect));
    const Likeness panel = Compare(*shown, {place->x, place->y}, kBackgroundImage, notPanel);
    EXPECT_TRUE(ShowsTheDenseDrawing(panel)) << ::testing::PrintToString(panel);

    const Rect ok = Dense(kButtons[0].rect);
    const Likeness okButton = Compare(*shown, {place->x + ok.x, place->y + ok.y}, kButtons[0].normal);
    EXPECT_TRUE(ShowsTheDenseDrawing(okButton)) << ::testing::PrintToString(okButton);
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
        SourceHolder poll;
        poll.Start(20, [&] {
            auto place = ViewableRect(shell.NativeWindow());
            if (shell.LoginForm() == nullptr || !place ||
                Distance(ScreenPixel(place->x + page.x + 10, place->y + page.y + 10), kPageColour) > 6)
                return true;
            look(*place, shell.NativeWindow());
            shell.EndDialog(0);
            return false;
        });
        SourceHolder watchdog;
        watchdog.Start(static_cast<unsigned>(Scaled(60s).count()), [&] {
            shell.EndDialog(-1);
            return false;
        });
        ASSERT_EQ(shell.DoModal(), 0);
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
    Point origin;
    RunShell([&](const Rect& place, unsigned long) {
        origin = {place.x, place.y};
        shown = SettledImage(place);
    });
    ASSERT_TRUE(shown.has_value());
    const Likeness skin = Compare(*shown, origin, 319, NotTheSkin());
    EXPECT_TRUE(ShowsTheDenseDrawing(skin)) << ::testing::PrintToString(skin);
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
    CairoSurface dense = LoadPngImage(319, kScale);
    CairoSurface ordinary = LoadPngImage(319);
    CairoRegion expected = RegionOf(OpaqueRectsOf(dense.get(), ShapeKeeps::Opaque), 1);
    CairoRegion blownUp = RegionOf(OpaqueRectsOf(ordinary.get(), ShapeKeeps::Opaque), kScale);
    for (cairo_region_t* region : {shape.get(), expected.get(), blownUp.get()})
        LeaveOutTheVersion(region);
    EXPECT_TRUE(cairo_region_equal(shape.get(), expected.get()));
    EXPECT_FALSE(cairo_region_equal(expected.get(), blownUp.get())) << "the drawings cut the same shape: "
                                                                       "nothing would tell them apart";
}

}  // namespace
