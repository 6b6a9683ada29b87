#include "frame/CMenbanDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "frame/MenbanLayout.h"
#include "platform/system/Toolkit.h"
#include "platform/window/Screen.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"

namespace {

using namespace std::chrono_literals;

#ifdef TOLVIN_WITH_COMPOSITOR
constexpr bool kCompositing = true;
#else
constexpr bool kCompositing = false;
#endif

constexpr std::uint32_t kBackdrop = 0x20A040;
// The game page under the overlay: orange on the left, blue on the right.
constexpr std::uint32_t kPageLeft = 0xFF8000;
constexpr std::uint32_t kPageRight = 0x0080FF;

// What the screen shows of `page` under the overlay: the mask (near black, alpha 230, over
// white) at 229 of 255 over the page.
std::uint32_t Through(std::uint32_t page) {
    std::uint32_t shown = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double mask = 255.0 * (255 - 230) / 255;
        double channel = (229 * mask + (255 - 229) * ((page >> shift) & 0xFF)) / 255;
        shown |= static_cast<std::uint32_t>(channel + 0.5) << shift;
    }
    return shown;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift = 16; shift >= 0; shift -= 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

// The frame under the overlay, its game page orange on the left and blue on the right; it
// counts the Escapes that reach it.
class SplitFrame : public Dialog {
public:
    SplitFrame() : Dialog(DialogDescription{{400, 300}}) {}
    int cancels = 0;

protected:
    void OnPaint(cairo_t* cr) override {
        const Rect client = GetClientRect();
        cairo_set_source_rgb(cr, 1, 0x80 / 255.0, 0);
        cairo_rectangle(cr, 0, 0, client.width / 2, client.height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0x80 / 255.0, 1);
        cairo_rectangle(cr, client.width / 2, 0, client.width - client.width / 2, client.height);
        cairo_fill(cr);
    }
    void OnCancel() override { ++cancels; }
};

// The overlay with a record of the timer ticks that reached it.
class ProbedOverlay : public CMenbanDlg {
public:
    std::map<int, int> ticks;
    std::vector<int> imagesShown;
    // One tick of the animation timer, now.
    void Tick() { OnTimer(kMenbanAnimationTimer); }

protected:
    void OnTimer(int id) override {
        CMenbanDlg::OnTimer(id);
        ++ticks[id];
        if (id == kMenbanAnimationTimer) imagesShown.push_back(CurrentImage());
    }
};

class MenbanDlgUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (kCompositing) {
            ASSERT_TRUE(UiSession().StartCompositor());
        }
        ASSERT_TRUE(InitToolkit());
    }

    void SetUp() override {
        ASSERT_EQ(IsCompositing(), kCompositing);
        ASSERT_TRUE(m_backdrop.ShowAt({0, 0}));
    }

    // The frame at `rect`, its left half orange and its right half blue, and the overlay
    // made over it.
    void ShowFrame(const Rect& rect) {
        m_frame.SetWindowSize({rect.width, rect.height});
        m_frame.MoveWindow({rect.x, rect.y});
        ASSERT_TRUE(m_frame.HasWindow() || m_frame.Create());
        m_frame.ShowWindow(true);
        // Until the screen shows both halves in their places, corner to corner, and nothing of
        // them beside.
        const int half = rect.x + rect.width / 2;
        // Pixel by pixel: the main loop that shows the windows runs between the checks.
        ASSERT_TRUE(WaitUntil([&] {
            for (int y : {rect.y, rect.Bottom() - 1}) {
                if (ScreenPixel(rect.x, y) != kPageLeft || ScreenPixel(half - 1, y) != kPageLeft ||
                    ScreenPixel(half, y) != kPageRight || ScreenPixel(rect.Right() - 1, y) != kPageRight)
                    return false;
            }
            return (rect.Right() == 1600 || ScreenPixel(rect.Right(), rect.y) == kBackdrop) &&
                   (rect.Bottom() == 900 || ScreenPixel(rect.x, rect.Bottom()) == kBackdrop);
        }));
        if (!m_overlay.HasWindow()) {
            ASSERT_TRUE(m_overlay.Create(&m_frame));
        }
    }

    // Shows the overlay over `rect`; what the screen then shows in `area`, once the overlay
    // is there. Its clock turns all the while, so no two pictures need be the same: the
    // mask's corner is the proof.
    std::optional<ScreenImage> ShowOverlay(const Rect& rect, const Rect& area) {
        m_overlay.ShowOver(rect);
        if (!WaitUntil([&] { return Near(ScreenPixel(rect.x + 1, rect.Bottom() - 2), Through(kPageLeft)); }))
            return std::nullopt;
        return ScreenImage(area);
    }

    RecordingDialog m_backdrop{{1600, 900}, kBackdrop};
    SplitFrame m_frame;
    ProbedOverlay m_overlay;
};

TEST_F(MenbanDlgUi, CoversTheFrameExactlyAndLetsThePageShowFaintly) {
    const Rect kFrames[] = {{100, 80, 900, 600}, {300, 150, 420, 260}, {40, 60, 150, 100}, {0, 0, 1600, 900}};
    for (const Rect& rect : kFrames) {
        SCOPED_TRACE(::testing::Message()
                     << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height);
        ShowFrame(rect);
        std::optional<ScreenImage> shown = ShowOverlay(rect, {0, 0, 1600, 900});
        ASSERT_TRUE(shown) << std::hex << ScreenPixel(rect.x + 1, rect.Bottom() - 2);
        const ScreenImage& screen = *shown;
        // Inside, at the four corners: the page's halves, dimmed, neither black nor opaque.
        EXPECT_TRUE(Near(screen.At(rect.x, rect.y), Through(kPageLeft)))
            << std::hex << screen.At(rect.x, rect.y);
        EXPECT_TRUE(Near(screen.At(rect.x, rect.Bottom() - 1), Through(kPageLeft)));
        EXPECT_TRUE(Near(screen.At(rect.Right() - 1, rect.y), Through(kPageRight)))
            << std::hex << screen.At(rect.Right() - 1, rect.y);
        EXPECT_TRUE(Near(screen.At(rect.Right() - 1, rect.Bottom() - 1), Through(kPageRight)));
        // Outside, one pixel off each edge (where the screen has one): the backdrop as it is.
        const int midX = rect.x + rect.width / 4;
        const int midY = rect.y + rect.height - 5;
        if (rect.x > 0) {
            EXPECT_EQ(screen.At(rect.x - 1, midY), kBackdrop);
        }
        if (rect.y > 0) {
            EXPECT_EQ(screen.At(midX, rect.y - 1), kBackdrop);
        }
        if (rect.Right() < 1600) {
            EXPECT_EQ(screen.At(rect.Right(), midY), kBackdrop);
        }
        if (rect.Bottom() < 900) {
            EXPECT_EQ(screen.At(midX, rect.Bottom()), kBackdrop);
        }

        m_overlay.HideOverlay();
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(rect.x + 1, rect.Bottom() - 2) == kPageLeft; }));
    }
}

TEST_F(MenbanDlgUi, CentresTheClockFortyPixelsAboveTheCentredText) {
    const Rect kFrames[] = {{100, 80, 900, 600}, {301, 151, 523, 377}};
    for (const Rect& rect : kFrames) {
        SCOPED_TRACE(::testing::Message() << rect.width << "x" << rect.height);
        ShowFrame(rect);
        std::optional<ScreenImage> shown = ShowOverlay(rect, rect);
        ASSERT_TRUE(shown);
        const ScreenImage& screen = *shown;
        // Whatever is not the mask: the clock above, the text below a line between them.
        int textTop = rect.Bottom();
        int textBottom = rect.y;
        int textLeft = rect.Right();
        int textRight = rect.x;
        int clockTop = rect.Bottom();
        int clockBottom = rect.y;
        int clockLeft = rect.Right();
        int clockRight = rect.x;
        const int middle = rect.x + rect.width / 2;
        const int between = rect.y + rect.height / 2 - 22;
        for (int y = rect.y; y < rect.Bottom(); ++y) {
            for (int x = rect.x; x < rect.Right(); ++x) {
                std::uint32_t pixel = screen.At(x, y);
                std::uint32_t mask = Through(x < middle ? kPageLeft : kPageRight);
                if (Near(pixel, mask, 12)) continue;
                bool text = y >= between;
                int& top = text ? textTop : clockTop;
                int& bottom = text ? textBottom : clockBottom;
                int& left = text ? textLeft : clockLeft;
                int& right = text ? textRight : clockRight;
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
        ASSERT_LT(textTop, textBottom) << "no text";
        ASSERT_LT(clockTop, clockBottom) << "no clock";
        const double centreX = rect.x + rect.width / 2.0;
        const double centreY = rect.y + rect.height / 2.0;
        EXPECT_NEAR((textLeft + textRight) / 2.0, centreX, 3);
        EXPECT_NEAR((clockLeft + clockRight) / 2.0, centreX, 3);
        // The clock's centre 40 pixels above the middle of the text's box, which is the
        // overlay's middle; the text's own ink sits in the box's upper half.
        EXPECT_NEAR((clockTop + clockBottom) / 2.0, centreY - 40, 3);
        EXPECT_GE(textTop, centreY - 31 / 2.0 - 1);
        EXPECT_LE(textBottom, centreY + 31 / 2.0 + 1);
        const double apart = (textTop + textBottom) / 2.0 - (clockTop + clockBottom) / 2.0;
        EXPECT_GT(apart, 30);
        EXPECT_LT(apart, 45);
        m_overlay.HideOverlay();
    }
}

TEST_F(MenbanDlgUi, AnimatesTheClockAndGoesOnWhereItStopped) {
    const Rect rect{200, 100, 640, 480};
    ShowFrame(rect);
    ASSERT_EQ(m_overlay.AnimationStep(), 1);
    ASSERT_EQ(m_overlay.CurrentImage(), 276);
    ASSERT_TRUE(ShowOverlay(rect, rect));
    ASSERT_TRUE(WaitUntil([&] { return m_overlay.imagesShown.size() >= 6; }, 5s));
    EXPECT_EQ(std::vector<int>(m_overlay.imagesShown.begin(), m_overlay.imagesShown.begin() + 6),
              (std::vector<int>{276, 277, 278, 279, 276, 277}));

    // Each tick shows its frame on the screen, told by where the clock's hand points.
    m_overlay.KillTimer(kMenbanAnimationTimer);
    const Rect clock = MenbanClockRect({rect.width, rect.height}, {23, 23});
    auto shownFrame = [&] {
        // The tip of the hand of frames 276 to 279: up, right, down, left; it is light cream.
        const Point kTips[] = {{11, 2}, {20, 11}, {11, 20}, {2, 11}};
        ScreenImage screen({rect.x + clock.x, rect.y + clock.y, clock.width, clock.height});
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t pixel = screen.At(rect.x + clock.x + kTips[i].x, rect.y + clock.y + kTips[i].y);
            if ((pixel >> 16) > 170) shown = shown == 0 ? 276 + i : -1;
        }
        return shown;
    };
    EXPECT_TRUE(WaitUntil([&] { return shownFrame() == m_overlay.CurrentImage(); }));
    for (int i = 0; i < 5; ++i) {
        m_overlay.Tick();
        EXPECT_TRUE(WaitUntil([&] { return shownFrame() == m_overlay.CurrentImage(); }))
            << m_overlay.CurrentImage() << " shows as " << shownFrame();
    }

    // Hidden, it stands still, and other timers do nothing to it.
    m_overlay.HideOverlay();
    const int step = m_overlay.AnimationStep();
    const int image = m_overlay.CurrentImage();
    const std::size_t shown = m_overlay.imagesShown.size();
    m_overlay.SetTimer(7, 20);
    ASSERT_TRUE(WaitUntil([&] { return m_overlay.ticks[7] >= 20; }));
    m_overlay.KillTimer(7);
    EXPECT_EQ(m_overlay.imagesShown.size(), shown);
    EXPECT_EQ(m_overlay.AnimationStep(), step);
    EXPECT_EQ(m_overlay.CurrentImage(), image);
    EXPECT_FALSE(m_overlay.IsWindowVisible());

    // Shown again, it goes on with the next frame.
    ASSERT_TRUE(ShowOverlay(rect, rect));
    ASSERT_TRUE(WaitUntil([&] { return m_overlay.imagesShown.size() > shown; }, 5s));
    EXPECT_EQ(m_overlay.imagesShown[shown], MenbanAnimationTick(step).image);
    m_overlay.HideOverlay();
}

TEST_F(MenbanDlgUi, LeavesTheKeysWithTheFrame) {
    const Rect rect{200, 100, 640, 480};
    ShowFrame(rect);
    ASSERT_TRUE(BringToFront(m_frame));
    ASSERT_TRUE(ShowOverlay(rect, rect));
    // The keyboard stays with the frame, as the display says and the frame has heard.
    ASSERT_TRUE(WaitUntil([&] { return m_frame.IsForegroundWindow() && m_frame.IsActiveWindow(); }));
    ASSERT_TRUE(PressKeys({"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return m_frame.cancels == 1; }));
    // Not even a click on it takes them.
    ASSERT_TRUE(ClickAt(rect.x + 20, rect.y + 20));
    ASSERT_TRUE(WaitUntil([&] { return m_frame.IsForegroundWindow() && m_frame.IsActiveWindow(); }));
    ASSERT_TRUE(PressKeys({"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return m_frame.cancels == 2; }));
    EXPECT_TRUE(m_overlay.IsWindowVisible());
    m_overlay.HideOverlay();
}

}  // namespace
