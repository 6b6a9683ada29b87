/*
 * Drives a dialog through maximise, minimise, full screen, activation and double clicks under a
 * real window manager, and checks both what the screen shows and what the dialog was told.
 * StateDialog logs the notifications in the order they arrive, so comparing a whole log also
 * catches a duplicate or a stray entry. The suite puts up two panels that reserve screen edges,
 * which makes the work area differ from the monitor. Tests start from ShowNormal, and since the
 * window manager answers asynchronously, they wait for geometry and activation but read the
 * dialog's own state flags at once.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Toolkit.h"
#include "platform/window/ChildArea.h"
#include "platform/window/Screen.h"
#include "support/ForeignWindow.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kColour = 0x3366CC;
constexpr std::uint32_t kPanelColour = 0x22AA44;
constexpr Rect kScreen{0, 0, 1600, 900};
// Panels at the bottom and at the left edge, as taskbars are: the work area is the rest.
constexpr Rect kBottomPanel{0, 860, 1600, 40};
// Stops at y 860, where the bottom panel begins, so the two do not overlap.
constexpr Rect kLeftPanel{0, 0, 60, 860};
// The screen less both panels: x starts at 60, the width is 1600 - 60 = 1540 and the height is 900
// - 40 = 860.
constexpr Rect kWorkArea{60, 0, 1540, 860};
// The size must equal the 400 by 300 that StateDialog's constructor asks for, because ShowNormal
// passes only the position to ShowAt.
constexpr Rect kNormal{300, 200, 400, 300};

// A dialog that records the system commands, sizes, activations and double clicks that
// reach it, and passes the commands on to the default processing.
class StateDialog : public RecordingDialog {
public:
    explicit StateDialog(HitTest hitTest = HitTest::Client) : RecordingDialog({400, 300}, kColour, hitTest) {}

    std::vector<int> sysCommands;
    // Whether the window counted as iconic when each command arrived.
    std::vector<bool> iconicAtCommand;
    std::vector<Size> sizes;
    std::vector<bool> activations;
    std::vector<Point> doubleClicks;

protected:
    void OnSysCommand(int command) override {
        sysCommands.push_back(command);
        // Read before the default processing runs, since that may itself change the iconic state.
        iconicAtCommand.push_back(IsIconic());
        Dialog::OnSysCommand(command);
    }
    void OnSize(Size size) override { sizes.push_back(size); }
    void OnActivate(bool active) override { activations.push_back(active); }
    void OnLButtonDblClk(Point at) override { doubleClicks.push_back(at); }
    HitTest OnHitTest(Point at) override {
        // Logs the point and leaves the answer to the base class. The double click test uses the
        // last entry as a marker that earlier input has been handled.
        pressedAt.push_back(at);
        return RecordingDialog::OnHitTest(at);
    }

public:
    std::vector<Point> pressedAt;
};

// Where the window is, for failure messages.
std::string Where(const Dialog& dialog) {
    std::optional<Rect> r = ViewableRect(dialog.NativeWindow());
    if (!r) return "not viewable";
    return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->width) + "x" +
           std::to_string(r->height);
}

// Requires the display, the dialog's window rectangle and its client rectangle to agree. The
// client area has the full window size, so a frame added by the window manager would fail here. A
// window that is not viewable yields no rectangle and so compares unequal.
bool Placed(const Dialog& dialog, const Rect& rect) {
    return ViewableRect(dialog.NativeWindow()) == rect && dialog.GetWindowRect() == rect &&
           dialog.GetClientRect() == Rect{0, 0, rect.width, rect.height};
}

// Placed can hold before OnSize has been delivered, so tests wait for both. Before the first
// OnSize this is false.
bool LastSizeIs(const StateDialog& dialog, const Rect& rect) {
    return !dialog.sizes.empty() && dialog.sizes.back().width == rect.width &&
           dialog.sizes.back().height == rect.height;
}

class DialogStates : public ::testing::Test {
protected:
    // The panels are shared by the whole suite. Both must be shown before the wait, because the
    // expected work area needs the space reserved by each.
    static void SetUpTestSuite() {
        ASSERT_TRUE(InitToolkit());
        s_bottom = std::make_unique<ForeignWindow>(kBottomPanel, kPanelColour, ForeignWindow::Edge::Bottom);
        s_left = std::make_unique<ForeignWindow>(kLeftPanel, kPanelColour, ForeignWindow::Edge::Left);
        ASSERT_TRUE(s_bottom->Show() && s_left->Show());
        ASSERT_TRUE(WaitUntil([] {
            return WorkAreaAt({800, 400}) == kWorkArea;
        })) << "the window manager did not take the panels' struts";
    }
    // The statics would otherwise keep the panels, and the space they reserve, until the process
    // exits.
    static void TearDownTestSuite() {
        s_bottom.reset();
        s_left.reset();
    }
    // Parks the pointer at the right edge, outside the dialog's normal place and both panels.
    void SetUp() override { ASSERT_TRUE(MoveTo(1599, 450)); }

    // Shows `dialog` in its normal place and waits until it is the active window.
    static void ShowNormal(StateDialog& dialog) {
        ASSERT_TRUE(dialog.ShowAt({kNormal.x, kNormal.y}));
        ASSERT_TRUE(WaitUntil([&] {
            // Waiting for the logged activation as well as the foreground state means that it
            // cannot arrive later and upset a test that clears or compares the log.
            return Placed(dialog, kNormal) && dialog.IsForegroundWindow() && !dialog.activations.empty() &&
                   dialog.activations.back();
        }));
    }

    static std::unique_ptr<ForeignWindow> s_bottom;
    static std::unique_ptr<ForeignWindow> s_left;
};

std::unique_ptr<ForeignWindow> DialogStates::s_bottom;
std::unique_ptr<ForeignWindow> DialogStates::s_left;

TEST_F(DialogStates, MaximiseFillsTheWorkAreaAndRestoreReturnsToTheNormalPlace) {
    StateDialog dialog;
    ShowNormal(dialog);

    dialog.SendSysCommand(SC_MAXIMIZE);
    // Checked without waiting: the flag has to change within the command, while the geometry
    // follows when the window manager has acted.
    EXPECT_TRUE(dialog.IsZoomed());
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, kWorkArea) && LastSizeIs(dialog, kWorkArea); }))
        << Where(dialog);
    // Tests the exact boundary: the pixel at x 60 belongs to the dialog and the one at x 59 still
    // to the left panel.
    EXPECT_EQ(ScreenPixel(kWorkArea.x, kWorkArea.y), kColour);
    EXPECT_EQ(ScreenPixel(kWorkArea.x - 1, kWorkArea.y), kPanelColour);

    // Set to the work area once more, as the game frame does after maximising.
    dialog.SetWindowPos(kWorkArea);
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, kWorkArea); }));
    EXPECT_TRUE(dialog.IsZoomed());

    dialog.SendSysCommand(SC_RESTORE);
    EXPECT_FALSE(dialog.IsZoomed());
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, kNormal) && LastSizeIs(dialog, kNormal); }))
        << Where(dialog);
    // {399, 299} is the last pixel of a 400 by 300 window, so the restored window must be painted
    // right to its far corner.
    EXPECT_TRUE(WaitUntil([&] { return WindowPixel(dialog.NativeWindow(), {399, 299}) == kColour; }));
    // The full log also shows that the SetWindowPos call in between caused no command.
    EXPECT_EQ(dialog.sysCommands, (std::vector<int>{SC_MAXIMIZE, SC_RESTORE}));
}

struct MinimiseCase {
    const char* name;
    bool maximised;
    // Restored by the window manager, as from a taskbar, or by our own SC_RESTORE.
    bool byWindowManager;
};

void PrintTo(const MinimiseCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogMinimise : public DialogStates, public ::testing::WithParamInterface<MinimiseCase> {};

TEST_P(DialogMinimise, ComesBackInTheStateItHadAndHearsOfARestoreOnce) {
    const MinimiseCase& c = GetParam();
    StateDialog dialog;
    ShowNormal(dialog);
    if (c.maximised) {
        dialog.SendSysCommand(SC_MAXIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return Placed(dialog, kWorkArea); }));
    }
    const Rect expected = c.maximised ? kWorkArea : kNormal;
    // Drops the activation from ShowNormal, so the log after minimising must be exactly one false.
    dialog.activations.clear();

    dialog.SendSysCommand(SC_MINIMIZE);
    EXPECT_TRUE(dialog.IsIconic());
    // A minimised window is recognised by having no viewable rectangle at all, not by a changed
    // one.
    EXPECT_TRUE(WaitUntil([&] { return !ViewableRect(dialog.NativeWindow()).has_value(); }));
    EXPECT_TRUE(WaitUntil([&] { return dialog.activations == std::vector<bool>{false}; }));
    EXPECT_FALSE(dialog.IsForegroundWindow());

    // The first branch sends the dialog no command, so the SC_RESTORE expected below has to come
    // from its reaction to the window manager. The second sends it directly, and must not cause
    // another when the window comes back.
    if (c.byWindowManager)
        ASSERT_TRUE(Xdotool({"windowactivate", std::to_string(dialog.NativeWindow())}));
    else
        dialog.SendSysCommand(SC_RESTORE);
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, expected) && !dialog.IsIconic(); })) << Where(dialog);
    EXPECT_EQ(dialog.IsZoomed(), c.maximised);
    // Whatever else arrives meanwhile, a single restore has reached the dialog, while
    // the window still counted as iconic.
    PumpEvents();
    // For a maximised start the list becomes maximise, minimise, restore. Comparing it whole makes
    // a second restore fail.
    std::vector<int> expectedCommands = {SC_MINIMIZE, SC_RESTORE};
    if (c.maximised) expectedCommands.insert(expectedCommands.begin(), SC_MAXIMIZE);
    EXPECT_EQ(dialog.sysCommands, expectedCommands);
    // The last command is the restore, as the comparison above established, so this entry belongs
    // to it.
    EXPECT_TRUE(dialog.iconicAtCommand.back());
}

const MinimiseCase kMinimiseCases[] = {
    {"NormalRestoredByWindowManager", false, true},
    {"MaximisedRestoredByWindowManager", true, true},
    {"NormalRestoredBySysCommand", false, false},
    {"MaximisedRestoredBySysCommand", true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DialogMinimise, ::testing::ValuesIn(kMinimiseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FullScreenCase {
    const char* name;
    bool maximised;
};

void PrintTo(const FullScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogFullScreen : public DialogStates, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(DialogFullScreen, CoversTheMonitorAbovePanelsAndLeavesForTheStateBefore) {
    StateDialog dialog;
    ShowNormal(dialog);
    if (GetParam().maximised) {
        dialog.SendSysCommand(SC_MAXIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return Placed(dialog, kWorkArea); }));
    }
    // Leaving full screen must lead back here: a window that was maximised returns to the work
    // area, not to its normal place.
    const Rect before = GetParam().maximised ? kWorkArea : kNormal;

    dialog.SetFullScreen(true);
    EXPECT_TRUE(dialog.IsFullScreen());
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, kScreen) && LastSizeIs(dialog, kScreen); }))
        << Where(dialog);
    // The monitor rectangle includes the strips that the panels reserve, unlike the work area.
    EXPECT_EQ(MonitorRectAt({800, 450}), kScreen);
    // Over both panels.
    EXPECT_TRUE(WaitUntil([] { return ScreenPixel(10, 890) == kColour && ScreenPixel(10, 10) == kColour; }));

    dialog.SetFullScreen(false);
    EXPECT_FALSE(dialog.IsFullScreen());
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, before) && LastSizeIs(dialog, before); }))
        << Where(dialog);
    EXPECT_EQ(dialog.IsZoomed(), GetParam().maximised);
    // (10, 890) lies in the bottom panel, which must be uncovered again once the dialog has left
    // full screen.
    EXPECT_TRUE(WaitUntil([] { return ScreenPixel(10, 890) == kPanelColour; }));
}

const FullScreenCase kFullScreenCases[] = {{"FromNormal", false}, {"FromMaximised", true}};

INSTANTIATE_TEST_SUITE_P(Cases, DialogFullScreen, ::testing::ValuesIn(kFullScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogStates, ActivationFollowsTheFocusAndSetForegroundWindowTakesItBack) {
    StateDialog dialog;
    ShowNormal(dialog);
    EXPECT_TRUE(WaitUntil([&] { return dialog.activations == std::vector<bool>{true}; }));

    // Spans x 900 to 1199, clear of the dialog's 300 to 699, so the activations change through
    // focus and not through covering.
    ForeignWindow other({900, 200, 300, 200}, 0xCC8844);
    ASSERT_TRUE(other.Show());
    ASSERT_TRUE(other.Activate());
    EXPECT_TRUE(WaitUntil([&] { return dialog.activations == std::vector<bool>{true, false}; }));
    EXPECT_FALSE(dialog.IsForegroundWindow());

    // The other program had the user's last input; the window comes forward all the same.
    dialog.SetForegroundWindow();
    EXPECT_TRUE(WaitUntil([&] { return dialog.IsForegroundWindow(); }));
    EXPECT_TRUE(WaitUntil([&] { return dialog.activations == std::vector<bool>{true, false, true}; }));
    EXPECT_FALSE(other.HasFocus());

    dialog.ShowWindow(false);
    // The last entry is true before the hide, so this waits for a new one. The size of four then
    // rules out extra notifications.
    EXPECT_TRUE(WaitUntil([&] { return dialog.activations.back() == false; }));
    EXPECT_EQ(dialog.activations.size(), 4u);
}

struct DoubleClickCase {
    const char* name;
    HitTest hitTest;
    Point at;
    std::vector<Point> expected;
};

void PrintTo(const DoubleClickCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogDoubleClick : public DialogStates, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DialogDoubleClick, ReachesTheDialogOnItsOwnAreaOnly) {
    const DoubleClickCase& c = GetParam();
    StateDialog dialog(c.hitTest);
    // The window has to exist before the child can be placed in its client area; ShowNormal then
    // shows the same window.
    ASSERT_TRUE(dialog.Create());
    GtkWidget* child = gtk_event_box_new();
    dialog.ClientArea()->Place(child, {200, 150, 100, 100});
    gtk_widget_show(child);
    ShowNormal(dialog);

    Point at = c.at;
    // Case points are relative to the dialog: {40, 30} becomes (340, 230) on the screen. The final
    // argument asks for two clicks.
    ASSERT_TRUE(ClickAt(kNormal.x + at.x, kNormal.y + at.y, 2));
    // A single click elsewhere afterwards shows that the double click has been dealt with.
    ASSERT_TRUE(ClickAt(kNormal.x + 20, kNormal.y + 20));
    // {20, 20} is none of the cases' points and lies outside the child, so it identifies the later
    // click. A press on a caption area may grab the pointer for a drag, hence the wait for its
    // release before the position is judged.
    EXPECT_TRUE(WaitUntil([&] {
        return !dialog.pressedAt.empty() && dialog.pressedAt.back() == Point{20, 20} && !PointerGrabbed();
    }));
    EXPECT_EQ(dialog.doubleClicks, c.expected);
    // A press on a caption area drags; the double click left the window where it was.
    EXPECT_TRUE(WaitUntil([&] { return Placed(dialog, kNormal); }));
}

// The child covers {200, 150} to {299, 249}, so {250, 200} falls on it and the dialog must log
// nothing.
const DoubleClickCase kDoubleClickCases[] = {
    {"ClientArea", HitTest::Client, {40, 30}, {{40, 30}}},
    {"CaptionArea", HitTest::Caption, {40, 30}, {{40, 30}}},
    // On a widget of the window layer placed on the dialog (one with a window of its own).
    {"ChildWidget", HitTest::Client, {250, 200}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DialogDoubleClick, ::testing::ValuesIn(kDoubleClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands outside the fixture, so it initialises the toolkit itself and needs no panels.
TEST(Screen, TellsTheMonitorAndThePointer) {
    ASSERT_TRUE(InitToolkit());
    EXPECT_EQ(MonitorRectAt({5, 5}), kScreen);
    // Outside every monitor: the primary one.
    EXPECT_EQ(MonitorRectAt({-50, 5000}), kScreen);
    ASSERT_TRUE(MoveTo(123, 456));
    EXPECT_EQ(PointerPosition(), (Point{123, 456}));
}

}  // namespace
