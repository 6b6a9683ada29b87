/*
 * Checks on a live display that a window made inside another's modal run still gets its own mouse
 * input, and that having an owner decides whether the window manager sees a dialog as modal. Both
 * tests hand RunModalAnd a callback that acts while the dialog runs and leads to EndDialog, whose
 * argument comes back as the run's result. State that exists only during the run is copied out and
 * compared once the run has returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/Toolkit.h"
#include "platform/window/Control.h"
#include "support/ChildProcess.h"
#include "support/ModalRun.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

constexpr std::uint32_t kShellColour = 0x225588;
constexpr std::uint32_t kFormColour = 0x88AA33;
// ClickArea::OnPaint spells out the same colour by components, and the first test waits for this
// value on the button, so the two must change together.
constexpr std::uint32_t kButtonColour = 0xDD4422;
constexpr int kButton = 1027;

// A plain control that sends its id when it is clicked.
class ClickArea : public Control {
public:
    explicit ClickArea(int id) : Control(id) {}

protected:
    void OnPaint(cairo_t* cr) override {
        cairo_set_source_rgb(cr, 0xDD / 255.0, 0x44 / 255.0, 0x22 / 255.0);
        cairo_paint(cr);
    }
    void OnLButtonUp(Point) override { NotifyParent(); }
};

// A draggable window that, while it runs modally, has a modeless form over part of it,
// made during its initialisation: the way the login shell carries the login form.
class Shell : public RecordingDialog {
public:
    // Caption makes the shell's area draggable, so a press that fell through the form could move
    // the shell, which placeAtEnd would reveal.
    Shell() : RecordingDialog({600, 400}, kShellColour, HitTest::Caption) {
        form.Bind(button);
        button.SetWindowPos({200, 150, 60, 30});
        form.onCommand = [this](int id) {
            if (id != kButton) return;
            placeAtEnd = GetWindowRect();
            EndDialog(7);
        };
    }

    RecordingDialog form{{300, 200}, kFormColour, HitTest::Client};
    ClickArea button{kButton};
    Rect placeAtEnd;

protected:
    // The form covers x 250 to 549 and y 200 to 399, wholly inside the shell's 100 to 699 and 100
    // to 499, so clicks on it are also over the shell.
    void OnInitDialog() override {
        MoveWindow({100, 100});
        form.Create(this);
        form.MoveWindow({250, 200});
        form.ShowWindow(true);
    }
};

// The window's state as the window manager keeps it for every other program to read.
std::string WindowManagerState(unsigned long window) {
    return ChildProcess::Run({"/usr/bin/xprop", "-id", std::to_string(window), "_NET_WM_STATE"}).output;
}

class DialogModalUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }
    void SetUp() override { MoveTo(1599, 899); }
};

TEST_F(DialogModalUi, AModelessWindowMadeDuringTheRunTakesItsOwnPressesAndClicks) {
    Shell shell;
    Rect shown;
    int result = RunModalAnd(
        shell, {5, 5}, kShellColour,
        [&](const Rect& r) {
            shown = r;
            // {210, 160} is ten pixels inside the button's corner in the form's coordinates;
            // clicking before it is painted could miss it.
            ASSERT_TRUE(WaitUntil([&] {
                return WindowPixel(shell.form.NativeWindow(), {210, 160}) == kButtonColour;
            }));
            ClickAt(250 + 20, 200 + 20);    // the form's own area
            ClickAt(250 + 220, 200 + 165);  // its button, which ends the shell's run
        },
        Painted::Probe);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(shell.form.presses, 1);
    EXPECT_EQ(shell.form.Count(kButton), 1);
    EXPECT_EQ(shell.presses, 0);
    EXPECT_EQ(shown, (Rect{100, 100, 600, 400}));
    EXPECT_EQ(shell.placeAtEnd, shown);
}

TEST_F(DialogModalUi, OnlyADialogWithAnOwnerIsModalToTheWindowManager) {
    constexpr std::uint32_t kInnerColour = 0x88AA33;
    RecordingDialog outer({400, 300}, kShellColour);
    RecordingDialog inner({200, 100}, kInnerColour);
    std::string outerState;
    std::string innerState;
    int innerResult = 0;
    int result = RunModalAnd(outer, {5, 5}, kShellColour, [&](const Rect&) {
        outerState = WindowManagerState(outer.NativeWindow());
        // The inner run is nested in the outer one's callback, so it starts while the outer dialog
        // is up to own it and must end first.
        innerResult = RunModalAnd(inner, {5, 5}, kInnerColour, [&](const Rect&) {
            innerState = WindowManagerState(inner.NativeWindow());
            inner.EndDialog(1);
        });
        outer.EndDialog(2);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(innerResult, 1);
    EXPECT_EQ(outerState.find("_NET_WM_STATE_MODAL"), std::string::npos) << outerState;
    EXPECT_NE(innerState.find("_NET_WM_STATE_MODAL"), std::string::npos) << innerState;
}

}  // namespace
