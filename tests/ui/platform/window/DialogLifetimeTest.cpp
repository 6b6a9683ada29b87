#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/system/Toolkit.h"
#include "platform/window/Control.h"
#include "support/ModalRun.h"
#include "support/RecordingDialog.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

constexpr std::uint32_t kOwnerColour = 0x225588;
constexpr std::uint32_t kDialogColour = 0x88AA33;

// Counts how often its controls are bound and how often it is initialised.
class CountingDialog : public RecordingDialog {
public:
    CountingDialog() : RecordingDialog({300, 200}, kDialogColour) { Bind(control); }

    Control control{1027};
    int exchanges = 0;
    int initialisations = 0;

protected:
    void DoDataExchange() override {
        ++exchanges;
        RecordingDialog::DoDataExchange();
    }
    void OnInitDialog() override { ++initialisations; }
};

class DialogLifetime : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }
    void SetUp() override { MoveTo(1599, 899); }
};

TEST_F(DialogLifetime, AWindowIsBoundAndInitialisedOnceHoweverOftenItIsMade) {
    CountingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.exchanges, 1);
    EXPECT_EQ(dialog.initialisations, 1);

    // A modal run over the window that exists already, then one with a window of its own.
    auto end = [&](const Rect&) { dialog.EndDialog(4); };
    EXPECT_EQ(RunModalAnd(dialog, {5, 5}, kDialogColour, end), 4);
    EXPECT_EQ(dialog.exchanges, 1);
    EXPECT_EQ(dialog.initialisations, 1);
    EXPECT_EQ(RunModalAnd(dialog, {5, 5}, kDialogColour, end), 4);
    EXPECT_EQ(dialog.exchanges, 2);
    EXPECT_EQ(dialog.initialisations, 2);
}

struct OwnerCase {
    const char* name;
    bool ownerGoes;
};

void PrintTo(const OwnerCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogOwner : public DialogLifetime, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(DialogOwner, IsDisabledDuringTheRunAndOnlyEnabledAgainWhileItLives) {
    auto owner = std::make_unique<RecordingDialog>(Size{600, 400}, kOwnerColour);
    ASSERT_TRUE(owner->ShowAt({100, 100}));
    ASSERT_TRUE(WaitUntil([&] { return Dialog::ActiveDialog() == owner.get(); }));

    RecordingDialog dialog({300, 200}, kDialogColour);
    bool disabledDuringRun = false;
    int result = RunModalAnd(dialog, {5, 5}, kDialogColour, [&](const Rect&) {
        disabledDuringRun = !owner->IsWindowEnabled();
        // Closed from elsewhere while the dialog over it still runs.
        if (GetParam().ownerGoes) owner.reset();
        dialog.EndDialog(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(disabledDuringRun);
    if (owner != nullptr) {
        EXPECT_TRUE(owner->IsWindowEnabled());
    }
}

const OwnerCase kOwnerCases[] = {{"OwnerStays", false}, {"OwnerGoesDuringTheRun", true}};

INSTANTIATE_TEST_SUITE_P(Cases, DialogOwner, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the main loop until nothing is due any more when it goes, as a member that ends a
// worker or a nested run would.
struct LoopOnDestruction {
    ~LoopOnDestruction() { PumpEvents(); }
};

// A timer of its own is due when it goes; it ends its window before its members go.
class EndingDialog : public RecordingDialog {
public:
    explicit EndingDialog(bool& timerReached) : RecordingDialog({300, 200}), m_timerReached(timerReached) {}
    ~EndingDialog() override { DestroyWindow(); }

protected:
    void OnTimer(int) override { m_timerReached = true; }

private:
    bool& m_timerReached;
    LoopOnDestruction m_loop;
};

TEST_F(DialogLifetime, AWindowEndedInTheDerivedDestructorReachesNoMemberAfterwards) {
    bool timerReached = false;
    {
        EndingDialog dialog(timerReached);
        ASSERT_TRUE(dialog.ShowAt({100, 100}));
        dialog.SetTimer(1, 0);
    }
    EXPECT_FALSE(timerReached);
}

}  // namespace
