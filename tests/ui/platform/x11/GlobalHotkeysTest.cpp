/*
 * Checks that a registered hotkey reaches our callback and not the active window, and that a
 * released one goes back to that window. The fixture makes a foreign window active, which collects
 * the keys it receives, while the callback collects the ids of the hotkeys pressed. Press sends a
 * key and then a letter and waits for the letter, so that both lists are settled before a test
 * compares them. Neither list is emptied between presses, so later checks in a test include what
 * came before.
 */
#include <gtest/gtest.h>
// After gtest, which has names that Xlib's macros take.
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Toolkit.h"
#include "platform/window/Screen.h"
#include "platform/x11/GlobalHotkeys.h"
#include "support/ForeignWindow.h"
#include "support/RecordingDialog.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRefresh = 1;
constexpr int kBossKey = 2;
constexpr int kFullScreen = 3;

// Lets everything that the X server sent us so far reach its handlers: the round trip
// fetches it, the main loop hands it on.
void Settle() {
    // False leaves the fetched events in the queue; True would discard them before PumpEvents
    // could hand them on.
    XSync(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), False);
    PumpEvents();
}

class GlobalHotkeysUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }

    void SetUp() override {
        other = std::make_unique<ForeignWindow>(Rect{900, 200, 300, 200}, 0xCC8844);
        ASSERT_TRUE(other->Show());
        ASSERT_TRUE(other->Activate());
    }

    // Presses `key`, then a letter that the active window takes, and waits until the letter
    // has arrived there and everything sent to us before it has been handled.
    bool Press(const std::string& key) {
        // An earlier Press has left its own "z" as the last key. Without the count from before, a
        // second call would take that one for its own letter and return too soon.
        std::size_t before = other->Keys().size();
        if (!PressKeys({key, "z"})) return false;
        bool arrived = WaitUntil([&] {
            const std::vector<std::string>& keys = other->Keys();
            return keys.size() > before && keys.back() == "z";
        });
        Settle();
        return arrived;
    }

    // The keys that the active window took, but for the letters that Press sent and the
    // lock keys.
    std::vector<std::string> OtherKeys() {
        std::vector<std::string> keys;
        for (const std::string& key : other->Keys())
            if (key != "z" && !key.ends_with("_Lock")) keys.push_back(key);
        return keys;
    }

    std::unique_ptr<ForeignWindow> other;
    std::vector<int> pressed;
    // Declared after `pressed` and so destroyed before it, since the callback writes to that
    // vector. It is optional so that a test can destroy it early.
    std::optional<GlobalHotkeys> hotkeys{std::in_place, [this](int id) { pressed.push_back(id); }};
};

TEST_F(GlobalHotkeysUi, ReachUsOnlyWhileRegisteredWhicheverWindowIsActive) {
    ASSERT_TRUE(hotkeys->Register(kBossKey, VK_F10));
    ASSERT_TRUE(Press("F10"));
    EXPECT_EQ(pressed, std::vector<int>{kBossKey});
    EXPECT_EQ(OtherKeys(), std::vector<std::string>{});

    hotkeys->UnregisterAll();
    ASSERT_TRUE(Press("F10"));
    // Still the one press from before the release: the second F10 has added nothing.
    EXPECT_EQ(pressed, std::vector<int>{kBossKey});
    EXPECT_EQ(OtherKeys(), std::vector<std::string>{"F10"});
}

struct LockCase {
    const char* name;
    const char* lock;  // the lock key turned on around the press
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// bytes.
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class GlobalHotkeysLocks : public GlobalHotkeysUi, public ::testing::WithParamInterface<LockCase> {};

// To X a lock key is a modifier, as Shift is: a grab of the bare key doesn't match while a lock is
// on. A hotkey has to work in that state too.
TEST_P(GlobalHotkeysLocks, CountWhateverTheLockKeys) {
    ASSERT_TRUE(hotkeys->Register(kFullScreen, VK_F11));
    ASSERT_TRUE(PressKeys({GetParam().lock}));
    // The result is only asserted after the lock key has been pressed again. Leaving the test here
    // would keep the lock on for the tests that follow.
    bool arrived = Press("F11");
    ASSERT_TRUE(PressKeys({GetParam().lock}));
    ASSERT_TRUE(arrived);
    EXPECT_EQ(pressed, std::vector<int>{kFullScreen});
    EXPECT_EQ(OtherKeys(), std::vector<std::string>{});
}

const LockCase kLockCases[] = {{"CapsLock", "Caps_Lock"}, {"NumLock", "Num_Lock"}};

INSTANTIATE_TEST_SUITE_P(Cases, GlobalHotkeysLocks, ::testing::ValuesIn(kLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    // Takes the optional itself and not the object in it, so that a case can destroy the object
    // with reset().
    void (*release)(std::optional<GlobalHotkeys>&);
    std::vector<int> afterwards;  // the hotkeys that F10 and F11 give after the release
    // What the active window gets of the same two presses. With F10 released and F11 still held,
    // that is "F10" alone.
    std::vector<std::string> otherGets;
};

void PrintTo(const ReleaseCase& c, std::ostream* out) {
    *out << c.name;
}

class GlobalHotkeysRelease : public GlobalHotkeysUi, public ::testing::WithParamInterface<ReleaseCase> {};

// Two keys are held, so that releasing one also shows whether the other stays registered.
TEST_P(GlobalHotkeysRelease, GivesTheKeysBackToTheActiveWindow) {
    const ReleaseCase& c = GetParam();
    ASSERT_TRUE(hotkeys->Register(kBossKey, VK_F10));
    ASSERT_TRUE(hotkeys->Register(kFullScreen, VK_F11));
    c.release(hotkeys);
    ASSERT_TRUE(Press("F10"));
    ASSERT_TRUE(Press("F11"));
    EXPECT_EQ(pressed, c.afterwards);
    EXPECT_EQ(OtherKeys(), c.otherGets);
}

const ReleaseCase kReleaseCases[] = {
    {"UnregisterOne",
     [](std::optional<GlobalHotkeys>& h) { h->Unregister(kBossKey); },
     {kFullScreen},
     {"F10"}},
    {"UnregisterAll", [](std::optional<GlobalHotkeys>& h) { h->UnregisterAll(); }, {}, {"F10", "F11"}},
    {"Destroy", [](std::optional<GlobalHotkeys>& h) { h.reset(); }, {}, {"F10", "F11"}},
    // Another key for an id gives up the key it had.
    {"RegisterAnotherKey",
     [](std::optional<GlobalHotkeys>& h) { h->Register(kBossKey, VK_F5); },
     {kFullScreen},
     {"F10"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GlobalHotkeysRelease, ::testing::ValuesIn(kReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalHotkeysUi, FailWhenAnotherProgramHoldsTheKeyAndChangeNothingThen) {
    ASSERT_TRUE(hotkeys->Register(kRefresh, VK_F5));
    ForeignWindow holder({0, 0, 10, 10}, 0);
    ASSERT_TRUE(holder.GrabKey(XK_F10));

    // F10 is taken, so the registration fails, and the id must keep the key it had: the F5 press
    // below still arrives as kRefresh.
    EXPECT_FALSE(hotkeys->Register(kRefresh, VK_F10));
    ASSERT_TRUE(Press("F5"));
    EXPECT_EQ(pressed, std::vector<int>{kRefresh});
    EXPECT_EQ(OtherKeys(), std::vector<std::string>{});

    holder.UngrabKey(XK_F10);
    EXPECT_TRUE(hotkeys->Register(kRefresh, VK_F10));
    ASSERT_TRUE(Press("F10"));
    ASSERT_TRUE(Press("F5"));
    // The first entry is the F5 press from before, the second is F10. The last F5 went to the
    // active window, because the id has moved to its new key.
    EXPECT_EQ(pressed, (std::vector<int>{kRefresh, kRefresh}));
    EXPECT_EQ(OtherKeys(), std::vector<std::string>{"F5"});
}

// A dialog that records its activations and the letters typed into it.
class ActiveDialog : public RecordingDialog {
public:
    ActiveDialog() : RecordingDialog({300, 200}) {}
    std::vector<bool> activations;
    std::vector<unsigned> keys;

protected:
    void OnActivate(bool active) override { activations.push_back(active); }
    bool PreTranslateMessage(const KeyMessage& key) override {
        keys.push_back(key.key);
        return true;
    }
};

// While a grabbed key is down, X reports to the focused window that it lost the focus and then got
// it back. The dialog must not take this for a change of activation, which would add false and
// true to its list.
TEST_F(GlobalHotkeysUi, APressLeavesTheActiveWindowActive) {
    ActiveDialog dialog;
    ASSERT_TRUE(dialog.ShowAt({200, 200}));
    dialog.SetForegroundWindow();
    // The list must hold just this one activation before the hotkeys are pressed, so that anything
    // added later comes from them.
    ASSERT_TRUE(WaitUntil([&] { return dialog.activations == std::vector<bool>{true}; }));
    ASSERT_TRUE(hotkeys->Register(kBossKey, VK_F10));

    ASSERT_TRUE(PressKeys({"F10", "F10", "z"}));
    EXPECT_TRUE(WaitUntil([&] { return !dialog.keys.empty(); }));
    Settle();
    EXPECT_EQ(pressed, (std::vector<int>{kBossKey, kBossKey}));
    // The key arrives as a virtual key code, which is the capital letter although "z" was typed.
    // Neither F10 is in the list.
    EXPECT_EQ(dialog.keys, std::vector<unsigned>{'Z'});
    EXPECT_EQ(dialog.activations, std::vector<bool>{true});
    EXPECT_TRUE(dialog.IsForegroundWindow());
}

}  // namespace
