#include <gtest/gtest.h>

#include "platform/system/Toolkit.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"
#include "uikit/PngImage.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kBackdropColour = 0x884422;

// The login skin in a window of its own, shaped by its alpha.
class SkinWindow : public Dialog {
public:
    explicit SkinWindow(CairoSurface skin)
        : Dialog(DialogDescription{
              {cairo_image_surface_get_width(skin.get()), cairo_image_surface_get_height(skin.get())}, true}),
          m_skin(std::move(skin)) {}
    int presses = 0;

protected:
    void OnInitDialog() override { SetShapeFromAlpha(m_skin.get()); }
    void OnPaint(cairo_t* cr) override {
        cairo_set_source_surface(cr, m_skin.get(), 0, 0);
        cairo_paint(cr);
    }
    HitTest OnHitTest(Point) override {
        ++presses;
        return HitTest::Client;
    }

private:
    CairoSurface m_skin;
};

std::uint32_t Argb(cairo_surface_t* image, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(image))[y * cairo_image_surface_get_stride(image) / 4 + x];
}

class ShapedWindowUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifdef TOLVIN_WITH_COMPOSITOR
        ASSERT_TRUE(UiSession().StartCompositor());
#endif
        ASSERT_TRUE(InitToolkit());
    }
};

TEST_F(ShapedWindowUi, TransparentPixelsShowAndPassToTheWindowBelow) {
    CairoSurface skin = LoadPngImage(319);
    ASSERT_NE(skin, nullptr);
    const Point clear{1170, 5};    // beside the crags, above the scroll
    const Point opaque{700, 400};  // inside the login page's place
    ASSERT_EQ(Argb(skin.get(), clear.x, clear.y) >> 24, 0u);
    ASSERT_EQ(Argb(skin.get(), opaque.x, opaque.y) >> 24, 0xFFu);
    const std::uint32_t opaqueColour = Argb(skin.get(), opaque.x, opaque.y) & 0xFFFFFF;

    // A plain window under the shaped one.
    RecordingDialog backdrop({1400, 800}, kBackdropColour);
    ASSERT_TRUE(backdrop.ShowAt({50, 50}));

    SkinWindow window(ShareSurface(skin.get()));
    ASSERT_TRUE(window.Create());
    window.MoveWindow({100, 100});
    window.ShowWindow(true);
    ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(100 + opaque.x, 100 + opaque.y) == opaqueColour; }));
    // Read back as the screen composes it: X gives no pixels of its own where windows of
    // another depth (this one has alpha) overlap.
    std::uint32_t shown = 0;
    EXPECT_TRUE(WaitUntil([&] {
        return (shown = ComposedScreenPixel(100 + clear.x, 100 + clear.y)) == kBackdropColour;
    })) << std::hex
        << shown << ": never black";

#ifdef TOLVIN_WITH_COMPOSITOR
    // A pixel of the skin's soft shadow is blended over the backdrop.
    int x = 0;
    while (x < 100 && Argb(skin.get(), x, 400) >> 24 == 0)
        ++x;
    std::uint32_t soft = Argb(skin.get(), x, 400);
    ASSERT_GT(soft >> 24, 0u);
    ASSERT_LT(soft >> 24, 128u);
    std::uint32_t blended = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t under = (kBackdropColour >> shift) & 0xFF;
        blended |= (((soft >> shift) & 0xFF) + under * (255 - (soft >> 24)) / 255) << shift;
    }
    EXPECT_TRUE(WaitUntil([&] {
        std::uint32_t pixel = ComposedScreenPixel(100 + x, 100 + 400);
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                         static_cast<int>((blended >> shift) & 0xFF)) > 3)
                return false;
        return true;
    })) << std::hex
        << blended;
#endif

    // The opaque pixel first: a click on the backdrop raises it over the skin.
    ClickAt(100 + opaque.x, 100 + opaque.y);
    EXPECT_TRUE(WaitUntil([&] { return window.presses == 1; }, 5s));
    EXPECT_EQ(backdrop.presses, 0);
    ClickAt(100 + clear.x, 100 + clear.y);
    EXPECT_TRUE(WaitUntil([&] { return backdrop.presses == 1; }, 5s));
    // A last click beside the skin: once it arrived, nothing of the two before is on its way.
    ClickAt(60, 60);
    EXPECT_TRUE(WaitUntil([&] { return backdrop.presses == 2; }, 5s));
    EXPECT_EQ(window.presses, 1);
}

}  // namespace
