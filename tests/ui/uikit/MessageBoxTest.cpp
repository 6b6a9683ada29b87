/*
 * Runs the message box modally on the screen, drives it with real pointer and keyboard input, and
 * checks its result, its place and its pixels. RunBox opens the box and, once a probe pixel shows
 * that it is painted, calls the test's action with the box's rectangle on the screen. The action
 * has to send the input that ends the box; RunBox then returns the result. What a test wants to
 * know of the open window is read inside the action and kept in locals, because the window is gone
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/Toolkit.h"
#include "support/ModalRun.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/MessageBoxLayout.h"
#include "uikit/PngImage.h"

namespace {

using namespace message_box;
using namespace std::chrono_literals;

std::uint32_t ImagePixel(int id, int x, int y) {
    CairoSurface image = LoadPngImage(id);
    // An image that can't be loaded reads as 0, the same as a fully transparent pixel.
    if (image == nullptr) return 0;
    // The stride is in bytes and a pixel takes four of them, so the index below counts in pixels.
    // Rows may be padded, which is why the width won't do here.
    int stride = cairo_image_surface_get_stride(image.get()) / 4;
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image.get()))[y * stride + x];
}

// A pixel of the panel's gold frame: once the screen shows it, the box is painted.
constexpr Point kProbe{1, 50};

int RunBox(CCustomMessageBox& box, const std::function<void(const Rect&)>& act) {
    // The image's top byte is its alpha. It is masked off to leave the plain colour that the
    // screen is compared with.
    return RunModalAnd(box, kProbe, ImagePixel(kBackgroundImage, kProbe.x, kProbe.y) & 0xFFFFFF, act);
}

void PressKey(const Rect&, const char* key) {
    PressKeys({key});
}

// All three channels must be above 0xF0, so the pale gold of the focus mark and the dim edges of
// smoothed letters don't count.
bool IsCaptionWhite(std::uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 0xF0 && (rgb >> 8 & 0xFF) > 0xF0 && (rgb & 0xFF) > 0xF0;
}

class MessageBoxUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }
    // The pointer rests in a corner between tests, away from every window.
    void SetUp() override { MoveTo(1599, 899); }
};

// A box that records the presses on its own panel, and the command that ended it and where
// it was then.
class WatchedBox : public CCustomMessageBox {
public:
    int presses = 0;
    int command = 0;
    Rect placeAtEnd;

protected:
    HitTest OnHitTest(Point at) override {
        ++presses;
        return CCustomMessageBox::OnHitTest(at);
    }
    void OnCommand(int id) override {
        command = id;
        // Read before the base class handles the command, since that can end the box and the
        // window with it.
        placeAtEnd = GetWindowRect();
        CCustomMessageBox::OnCommand(id);
    }
};

struct Answer {
    const char* name;
    std::function<void(const Rect&)> act;
    int result;
};

void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.name;
}

// The click on OK lands in the middle of the button: its face starts at 47, 63 and measures 74 by
// 26, so its centre is at 84, 76 from the box's corner.
const Answer kAnswers[] = {
    {"OkButton", [](const Rect& r) { ClickAt(r.x + 85, r.y + 77); }, IDOK},
    {"CancelButton", [](const Rect& r) { ClickAt(r.x + 175, r.y + 77); }, IDCANCEL},
    {"CloseButton", [](const Rect& r) { ClickAt(r.x + 237, r.y + 17); }, IDCANCEL},
    {"EscapeKey", [](const Rect& r) { PressKey(r, "Escape"); }, IDCANCEL},
    {"EnterKey", [](const Rect& r) { PressKey(r, "Return"); }, IDOK},
    {"WindowManagerClose", [](const Rect& r) { PressKey(r, "alt+F4"); }, IDCANCEL},
};

class MessageBoxAnswers : public MessageBoxUi, public ::testing::WithParamInterface<Answer> {};

TEST_P(MessageBoxAnswers, EndTheBoxWithTheirResult) {
    CCustomMessageBox box;
    box.SetMessage("关闭提示", "是否退出《砚屿》微端？");
    EXPECT_EQ(RunBox(box, GetParam().act), GetParam().result);
    EXPECT_FALSE(box.HasWindow());
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The keyboard alone: the close button has the focus first, Tab moves it on in the
// template's order (close, OK, Cancel), Space presses the button that has it.
struct KeyboardAnswer {
    const char* name;
    std::vector<std::string> keys;
    // The close button and Cancel end the box with the same result, so only the command tells
    // which of them had the focus.
    int command;
    int result;
};

void PrintTo(const KeyboardAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

const KeyboardAnswer kKeyboardAnswers[] = {
    {"SpaceOnTheFirstControl", {"space"}, kCloseButton, IDCANCEL},
    {"TabThenSpace", {"Tab", "space"}, IDOK, IDOK},
    {"TabTwiceThenSpace", {"Tab", "Tab", "space"}, IDCANCEL, IDCANCEL},
    {"TabRoundToTheFirst", {"Tab", "Tab", "Tab", "space"}, kCloseButton, IDCANCEL},
    {"ShiftTabBackToTheLast", {"shift+Tab", "space"}, IDCANCEL, IDCANCEL},
};

class MessageBoxKeyboard : public MessageBoxUi, public ::testing::WithParamInterface<KeyboardAnswer> {};

TEST_P(MessageBoxKeyboard, SpacePressesTheFocusedButton) {
    WatchedBox box;
    int result = RunBox(box, [&](const Rect&) { PressKeys(GetParam().keys); });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(box.command, GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxKeyboard, ::testing::ValuesIn(kKeyboardAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels on the outline three pixels inside the OK button's face that show the mark's pale gold.
int MarkPixels(const Rect& box) {
    // The button's face in screen coordinates, which is also what At is asked with.
    const Rect ok{box.x + 47, box.y + 63, 74, 26};
    ScreenImage shown(ok);
    int count = 0;
    auto isMark = [&](int x, int y) {
        std::uint32_t c = shown.At(ok.x + x, ok.y + y);
        return std::abs(static_cast<int>(c >> 16) - 0xE8) < 12 &&
               std::abs(static_cast<int>(c >> 8 & 0xFF) - 0xD6) < 12 &&
               std::abs(static_cast<int>(c & 0xFF) - 0xA0) < 12;
    };
    // Two lines are counted: row 3 and row 26 - 4 = 22, each from column 3 to column 70, which is
    // 68 pixels. The upright sides of the outline are left out.
    for (int x = 3; x < ok.width - 3; ++x)
        count += isMark(x, 3) + isMark(x, ok.height - 4);
    return count;
}

TEST_F(MessageBoxUi, TheFocusedButtonShowsADottedMarkInsideItsFace) {
    CCustomMessageBox box;
    // -1 tells an action that never ran from a count of zero.
    int before = -1;
    int after = -1;
    RunBox(box, [&](const Rect& r) {
        before = MarkPixels(r);
        PressKeys({"Tab"});
        // When the wait runs out, the action still goes on to Escape, without which the box would
        // stay open. The last count is kept in `after` and judged outside.
        WaitUntil([&] { return (after = MarkPixels(r)) > 0; }, 5s);
        PressKeys({"Escape"});
    });
    EXPECT_EQ(before, 0);
    // Every other pixel of both lines.
    EXPECT_EQ(after, 2 * (74 - 6) / 2);
}

// The screen is 1600 x 900 and openbox keeps no panel: the work area is the whole screen.
TEST_F(MessageBoxUi, IsItsOwnSizeCentredOnTheScreenWithoutOwner) {
    CCustomMessageBox box;
    Rect shown;
    RunBox(box, [&](const Rect& r) {
        shown = r;
        PressKeys({"Escape"});
    });
    // Half of what the box leaves free: (1600 - 256) / 2 = 672 and (900 - 112) / 2 = 394.
    EXPECT_EQ(shown, (Rect{672, 394, 256, 112}));
}

TEST_F(MessageBoxUi, IsCentredOverTheActiveDialog) {
    RecordingDialog owner({600, 400});
    ASSERT_TRUE(owner.ShowAt({100, 200}));
    // Nothing here hands the box its owner; it is centred over the dialog that is active. The
    // owner must therefore be active before the box starts.
    ASSERT_TRUE(WaitUntil([&] { return Dialog::ActiveDialog() == &owner; }));

    CCustomMessageBox box;
    Rect shown;
    int result = RunBox(box, [&](const Rect& r) {
        shown = r;
        PressKeys({"Escape"});
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown, (Rect{100 + (600 - 256) / 2, 200 + (400 - 112) / 2, 256, 112}));
}

TEST_F(MessageBoxUi, BlocksItsOwnerWithoutTakingThePressesMeantForIt) {
    // The owner answers hit tests as a caption, so a press that got through to it could drag it
    // away. Its rectangle is compared at the end for that reason.
    RecordingDialog owner({600, 400}, 0x3366CC, HitTest::Caption);
    ASSERT_TRUE(owner.ShowAt({100, 200}));
    ASSERT_TRUE(WaitUntil([&] { return Dialog::ActiveDialog() == &owner; }));

    WatchedBox box;
    Rect shown;
    int result = RunBox(box, [&](const Rect& r) {
        shown = r;
        // A drag on the owner beside the box, then a click on OK: the click comes after
        // every event of the drag.
        fprintf(stderr, "enabled during run: %d\n", owner.IsWindowEnabled());
        // The drag runs from 110, 210 to 230, 300. The box is centred over the owner with its
        // corner at 272, 344, so the pointer stays on the owner all the way.
        MoveTo(110, 210);
        Xdotool({"mousedown", "1"});
        for (int step = 1; step <= 3; ++step)
            MoveTo(110 + 40 * step, 210 + 30 * step);
        Xdotool({"mouseup", "1"});
        ClickAt(r.x + 85, r.y + 77);
    });
    EXPECT_EQ(result, IDOK);
    // The click on OK belongs to the button and isn't counted for the panel. A count above zero
    // would mean that presses on the owner were passed on to the box.
    EXPECT_EQ(box.presses, 0);
    EXPECT_EQ(box.placeAtEnd, shown);
    EXPECT_EQ(owner.presses, 0);
    EXPECT_EQ(owner.GetWindowRect(), (Rect{100, 200, 600, 400}));
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(MessageBoxUi, IsDraggedByItsPanel) {
    CCustomMessageBox box;
    Rect before;
    std::optional<Rect> after;
    RunBox(box, [&](const Rect& r) {
        before = r;
        MoveTo(r.x + 20, r.y + 50);
        Xdotool({"mousedown", "1"});
        // The window manager takes the pointer once the box has asked it to move the box.
        ASSERT_TRUE(WaitUntil(PointerGrabbed));
        // Three steps of 50 by 30 add up to the move of 150 by 90 that is checked below.
        for (int step = 1; step <= 3; ++step) {
            MoveTo(r.x + 20 + 50 * step, r.y + 50 + 30 * step);
            PumpEvents();
        }
        Xdotool({"mouseup", "1"});
        // The window manager moves the window in its own time, so the place is polled until it
        // fits. An Escape sent at once could close the box before the move is done.
        WaitUntil([&] {
            after = ViewableRect(box.NativeWindow());
            return after && after->x == r.x + 150 && after->y == r.y + 90;
        });
        PressKeys({"Escape"});
    });
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->x - before.x, 150);
    EXPECT_EQ(after->y - before.y, 90);
}

// Columns of the caption band (rows 7 to 31) that show the caption's white.
std::vector<int> WhiteColumns(const Rect& r) {
    ScreenImage shown(r);
    std::vector<int> columns;
    // A column is listed once, at its first white row, and the columns come in rising order. The
    // first and last entries are thus the left and right edges of the caption's lettering.
    for (int x = 0; x < r.width; ++x) {
        for (int y = 7; y < 32; ++y) {
            if (IsCaptionWhite(shown.At(r.x + x, r.y + y))) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST_F(MessageBoxUi, ACaptionTooLongEndsInAnEllipsisInsideItsRectangle) {
    CCustomMessageBox box;
    // The caption is the usual one four times over, while the text keeps its normal length: only
    // the caption may be cut.
    box.SetMessage("关闭提示关闭提示关闭提示关闭提示", "是否退出《砚屿》微端？");
    std::vector<int> columns;
    RunBox(box, [&](const Rect& r) {
        columns = WhiteColumns(r);
        PressKeys({"Escape"});
    });
    EXPECT_TRUE(box.CaptionWasCut());
    EXPECT_FALSE(box.TextWasCut());
    ASSERT_FALSE(columns.empty());
    // The caption's rectangle covers columns 85 to 184. With an ellipsis at its right end, the
    // last white column must lie past 170.
    EXPECT_GE(columns.front(), 85);
    EXPECT_LT(columns.back(), 85 + 100);
    // The ellipsis sits at the caption's right end.
    EXPECT_GT(columns.back(), 85 + 100 - 15);
}

TEST_F(MessageBoxUi, WithoutMessageShowsTheDefaultCaptionCentredAndNoText) {
    CCustomMessageBox box;
    std::vector<int> columns;
    int textPixels = 0;
    RunBox(box, [&](const Rect& r) {
        columns = WhiteColumns(r);
        ScreenImage shown(r);
        // Rows 33 to 62 lie between the caption band and the top of the buttons, where the message
        // would stand. A red channel above 0xE0 counts as lettering.
        for (int y = 33; y < 63; ++y)
            for (int x = 28; x < 248; ++x)
                textPixels += (shown.At(r.x + x, r.y + y) >> 16) > 0xE0 ? 1 : 0;
        PressKeys({"Escape"});
    });
    EXPECT_EQ(box.Caption(), "温馨提示");
    EXPECT_FALSE(box.CaptionWasCut());
    ASSERT_FALSE(columns.empty());
    // The middle of the lettering is compared with the middle of the caption's rectangle, column
    // 135; three columns are allowed for the uneven edges of the characters.
    EXPECT_NEAR((columns.front() + columns.back()) / 2.0, 85 + 50, 3);
    EXPECT_EQ(textPixels, 0);
}

// 1.05 c + 0.05 of full scale, clamped.
std::uint32_t Brightened(std::uint32_t rgb) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // A channel of 200 becomes 222.75, which the added half rounds to 223. One of 240 becomes
        // 264.75 and is held at 255, so that it can't spill into the next channel.
        double c = ((rgb >> shift) & 0xFF) * 1.05 + 12.75;
        out |= static_cast<std::uint32_t>(std::min(255.0, c + 0.5)) << shift;
    }
    return out;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    // Each channel is compared by itself, with a difference of one allowed for rounding. As whole
    // numbers 0x010000 and 0x00FFFF would differ by one, though their colours are far apart.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

TEST_F(MessageBoxUi, TheHoverFaceIsTheHoverImageBrightenedAndThePressedFaceIsItAsIs) {
    // An opaque pixel of the OK button's images, clear of the lettering.
    const Point inImage{8, 20};
    // Image 314 is the button's face at rest; 313 serves for both the hovered and the pressed
    // face.
    const std::uint32_t normal = ImagePixel(314, inImage.x, inImage.y) & 0xFFFFFF;
    const std::uint32_t lit = ImagePixel(313, inImage.x, inImage.y) & 0xFFFFFF;
    // A pixel that isn't opaque would be mixed with the panel behind it, and the screen could not
    // match the image's own colour.
    ASSERT_EQ(ImagePixel(313, inImage.x, inImage.y) >> 24, 0xFFu);
    std::uint32_t atRest = 0;
    std::uint32_t hovered = 0;
    std::uint32_t pressed = 0;
    CCustomMessageBox box;
    int result = RunBox(box, [&](const Rect& r) {
        int x = r.x + 47 + inImage.x;
        int y = r.y + 63 + inImage.y;
        atRest = ScreenPixel(x, y);
        MoveTo(r.x + 85, r.y + 77);
        // The assignment inside the condition keeps the last colour seen, so the checks after the
        // run can report it when the wait runs out.
        WaitUntil([&] { return Near(hovered = ScreenPixel(x, y), Brightened(lit)); }, 5s);
        Xdotool({"mousedown", "1"});
        WaitUntil([&] { return Near(pressed = ScreenPixel(x, y), lit); }, 5s);
        // The release over the button completes the click, which ends the box with IDOK.
        Xdotool({"mouseup", "1"});
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(Near(atRest, normal)) << std::hex << atRest << " " << normal;
    EXPECT_TRUE(Near(hovered, Brightened(lit))) << std::hex << hovered << " " << Brightened(lit);
    EXPECT_TRUE(Near(pressed, lit)) << std::hex << pressed << " " << lit;
}

}  // namespace
