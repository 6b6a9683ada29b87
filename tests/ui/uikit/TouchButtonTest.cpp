#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/system/Toolkit.h"
#include "platform/window/DelayClock.h"
#include "platform/window/Screen.h"
#include "support/ModalRun.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "uikit/TouchButton.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kParentColour = 0x3366CC;
constexpr Point kWhere{300, 250};

// A clock that moves only when the test moves it: a delay is due at a known step, whatever
// the machine's load.
class HandClock : public DelayClock {
public:
    std::unique_ptr<Pending> After(unsigned milliseconds, std::function<void()> due) override {
        const unsigned long id = ++m_lastId;
        m_waiting.emplace(id, Waiting{m_now + milliseconds, std::move(due)});
        return std::make_unique<Handle>(*this, id);
    }

    // Moves the clock on by `milliseconds`, running each delay that falls due, in order.
    void Advance(unsigned milliseconds) {
        const unsigned long long until = m_now + milliseconds;
        for (auto next = Earliest(); next != m_waiting.end() && next->second.at <= until; next = Earliest()) {
            m_now = next->second.at;
            std::function<void()> due = std::move(next->second.due);
            m_waiting.erase(next);
            due();
        }
        m_now = until;
    }

    // How many delays were started so far.
    unsigned long Started() const { return m_lastId; }

private:
    struct Waiting {
        unsigned long long at;
        std::function<void()> due;
    };

    class Handle : public Pending {
    public:
        Handle(HandClock& clock, unsigned long id) : m_clock(clock), m_id(id) {}
        ~Handle() override { m_clock.m_waiting.erase(m_id); }

    private:
        HandClock& m_clock;
        unsigned long m_id;
    };

    // The first started of the delays due soonest.
    std::map<unsigned long, Waiting>::iterator Earliest() {
        return std::min_element(m_waiting.begin(), m_waiting.end(),
                                [](const auto& a, const auto& b) { return a.second.at < b.second.at; });
    }

    unsigned long long m_now = 0;
    unsigned long m_lastId = 0;
    std::map<unsigned long, Waiting> m_waiting;  // by the order they were started
};

// A plain window in one colour that records the commands of its buttons.
class ButtonHost : public RecordingDialog {
public:
    ButtonHost() : RecordingDialog({300, 200}, kParentColour) {}

    CTouchButton& Add(int id, const Rect& rect) {
        m_buttons.push_back(std::make_unique<CTouchButton>(id));
        m_buttons.back()->SetWindowPos(rect);
        Bind(*m_buttons.back());
        return *m_buttons.back();
    }
    bool Show() { return ShowAt(kWhere); }

private:
    std::vector<std::unique_ptr<CTouchButton>> m_buttons;
};

class TouchButtonUi : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }
    void SetUp() override { MoveTo(1599, 899); }

    std::uint32_t At(const Rect& button, int x, int y) {
        return ScreenPixel(kWhere.x + button.x + x, kWhere.y + button.y + y);
    }
};

TEST_F(TouchButtonUi, ADoubleClickGivesTwoClicks) {
    ButtonHost host;
    Rect rect{20, 20, 76, 28};
    host.Add(1100, rect).SetImages(314, 313, 313);
    host.Add(1101, {150, 20, 76, 28}).SetImages(312, 311, 311);
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(ClickAt(kWhere.x + 50, kWhere.y + 30, 2));
    EXPECT_TRUE(WaitUntil([&] { return host.Count(1100) == 2; }, 5s));
    // A click on the other button comes after every event of the double-click.
    ASSERT_TRUE(ClickAt(kWhere.x + 180, kWhere.y + 30));
    EXPECT_TRUE(WaitUntil([&] { return host.Count(1101) == 1; }, 5s));
    EXPECT_EQ(host.Count(1100), 2);
}

TEST_F(TouchButtonUi, TransparentPixelsAndTheAreaBeyondTheImageShowTheParent) {
    ButtonHost host;
    // The close glyph: a cross on a transparent ground, in a button larger than the image.
    Rect rect{40, 40, 40, 40};
    host.Add(1001, rect).SetImages(207, 208, 227);
    ASSERT_TRUE(host.Show());
    ASSERT_TRUE(WaitUntil([&] { return At(rect, 14, 13) != kParentColour; }, 5s)) << "the glyph is drawn";
    EXPECT_EQ(At(rect, 2, 2), kParentColour);
    EXPECT_EQ(At(rect, 27, 25), kParentColour);
    EXPECT_EQ(At(rect, 35, 35), kParentColour);
}

TEST_F(TouchButtonUi, ImagesWithMissingIdsDrawNothingAndStillClick) {
    ButtonHost host;
    Rect rect{100, 60, 30, 30};
    host.Add(1200, rect).SetImages(99991, 99992, 99993);
    ASSERT_TRUE(host.Show());
    ClickAt(kWhere.x + rect.x + 15, kWhere.y + rect.y + 15);
    ASSERT_TRUE(WaitUntil([&] { return host.Count(1200) == 1; }, 5s));
    for (Point p : {Point{0, 0}, Point{15, 15}, Point{29, 29}})
        EXPECT_EQ(At(rect, p.x, p.y), kParentColour);
}

TEST_F(TouchButtonUi, TheTooltipShowsItsTextWhileThePointerRests) {
    ButtonHost host;
    Rect tipped{20, 100, 78, 24};
    Rect plain{150, 100, 78, 24};
    CTouchButton& refresh = host.Add(1021, tipped);
    refresh.SetImages(226, 219, 236);
    refresh.SetToolTipText("刷新");
    refresh.SetToolTipText("");  // changes nothing
    CTouchButton& other = host.Add(1007, plain);
    other.SetImages(211, 212, 231);
    other.SetToolTipText("");
    ASSERT_TRUE(host.Show());
    EXPECT_EQ(other.ToolTip(), nullptr);
    ASSERT_NE(refresh.ToolTip(), nullptr);
    EXPECT_EQ(refresh.ToolTip()->Text(), "刷新");

    MoveTo(kWhere.x + 40, kWhere.y + 110);
    ASSERT_TRUE(WaitUntil([&] { return refresh.ToolTip()->IsShown(); }, 6s));
    EXPECT_EQ(refresh.CurrentFace(), ButtonFace::Hover);
    MoveTo(kWhere.x + 280, kWhere.y + 180);
    EXPECT_TRUE(WaitUntil([&] { return !refresh.ToolTip()->IsShown(); }, 5s));
    EXPECT_EQ(refresh.CurrentFace(), ButtonFace::Normal);
}

// A click whose command takes the window from under the pointer, and the pointer gone
// elsewhere meanwhile: once the window is back, the button must not stay lit.
struct AwayFromTheButton {
    const char* name;
    std::function<void(Dialog& host, CTouchButton& button)> go;
};

void PrintTo(const AwayFromTheButton& away, std::ostream* out) {
    *out << away.name;
}

class TouchButtonAway : public TouchButtonUi, public ::testing::WithParamInterface<AwayFromTheButton> {};

TEST_P(TouchButtonAway, TheButtonIsUnlitWhenItsWindowIsBack) {
    ButtonHost host;
    Rect rect{20, 20, 76, 28};
    CTouchButton& button = host.Add(1100, rect);
    button.SetImages(314, 313, 313);
    ASSERT_TRUE(host.Show());
    const Point middle{rect.x + 38, rect.y + 14};
    // Read through the window: the window manager may place it anew when it comes back.
    auto face = [&] { return WindowPixel(host.NativeWindow(), middle); };
    const std::optional<std::uint32_t> unlit = face();
    ASSERT_TRUE(unlit.has_value());
    MoveTo(kWhere.x + middle.x, kWhere.y + middle.y);
    ASSERT_TRUE(WaitUntil([&] { return face() != unlit; }, 5s)) << "lit while the pointer is on it";
    bool back = false;
    host.onCommand = [&](int) {
        GetParam().go(host, button);
        back = true;
    };
    ASSERT_TRUE(ClickAt(kWhere.x + middle.x, kWhere.y + middle.y));
    ASSERT_TRUE(WaitUntil([&] { return back; }, 10s));
    EXPECT_TRUE(WaitUntil([&] { return face() == unlit; }, 5s))
        << std::hex << face().value_or(0) << " instead of " << *unlit;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TouchButtonAway,
    ::testing::Values(
        // The window is disabled while the box runs, and the pointer goes onto the box.
        AwayFromTheButton{"ABoxOpened",
                          [](Dialog&, CTouchButton&) {
                              constexpr std::uint32_t kBoxColour = 0x88AA33;
                              RecordingDialog box({120, 80}, kBoxColour);
                              RunModalAnd(box, {5, 5}, kBoxColour, [&](const Rect& shown) {
                                  MoveTo(shown.x + 60, shown.y + 40);
                                  box.EndDialog(1);
                              });
                          }},
        // Hidden, as the boss key does, and shown again from elsewhere, as the tray does.
        AwayFromTheButton{"TheWindowHidden",
                          [](Dialog& host, CTouchButton&) {
                              host.ShowWindow(false);
                              ASSERT_TRUE(WaitUntil([&] { return !ViewableRect(host.NativeWindow()); }, 5s));
                              MoveTo(1599, 899);
                              host.ShowWindow(true);
                              ASSERT_TRUE(WaitUntil(
                                  [&] { return ViewableRect(host.NativeWindow()).has_value(); }, 5s));
                          }},
        // Hidden by its own click, as the maximise and full-screen buttons are, and shown
        // again by a click elsewhere.
        AwayFromTheButton{"TheButtonHidden",
                          [](Dialog& host, CTouchButton& button) {
                              button.ShowWindow(false);
                              ASSERT_TRUE(WaitUntil(
                                  [&] {
                                      return WindowPixel(host.NativeWindow(), {58, 34}) == kParentColour;
                                  },
                                  5s));
                              MoveTo(kWhere.x + 250, kWhere.y + 150);
                              // A round trip brings the pointer's events in; then they are handled.
                              ASSERT_EQ(PointerPosition(), (Point{kWhere.x + 250, kWhere.y + 150}));
                              PumpEvents();
                              button.ShowWindow(true);
                          }}),
    [](const ::testing::TestParamInfo<AwayFromTheButton>& info) { return info.param.name; });

TEST_F(TouchButtonUi, AButtonInTheScreensCornerShowsItsWholeTipOnTheScreen) {
    // The host's bottom right corner is the screen's (1600 x 900).
    RecordingDialog host({300, 200}, kParentColour);
    CTouchButton fullScreen(1004);
    fullScreen.SetWindowPos({215, 176, 85, 24});
    fullScreen.SetImages(224, 214, 234);
    fullScreen.SetToolTipText("全屏/取消全屏（快捷键F11）");
    host.Bind(fullScreen);
    ASSERT_TRUE(host.ShowAt({1300, 700}));

    MoveTo(1300 + 290, 700 + 195);
    ASSERT_TRUE(WaitUntil([&] { return fullScreen.ToolTip()->IsShown(); }, 6s));
    std::optional<Rect> tip;
    ASSERT_TRUE(
        WaitUntil([&] { return (tip = ViewableRect(fullScreen.ToolTip()->NativeWindow())).has_value(); }));
    EXPECT_GT(tip->width, 60);
    EXPECT_GE(tip->x, 0);
    EXPECT_GE(tip->y, 0);
    EXPECT_LE(tip->Right(), 1600);
    EXPECT_LE(tip->Bottom(), 900);
}

TEST_F(TouchButtonUi, TheTipShowsOnceThePointerHasRestedForItsDelay) {
    HandClock clock;
    ButtonHost host;
    CTouchButton& refresh = host.Add(1021, {20, 100, 78, 24});
    refresh.SetImages(226, 219, 236);
    refresh.SetToolTipClock(clock);
    refresh.SetToolTipText("刷新");
    ASSERT_TRUE(host.Show());
    auto shown = [&] { return refresh.ToolTip()->IsShown(); };

    // The main loop never runs between a step of the clock and the look at the tip: no event
    // of the pointer comes in between.
    ASSERT_TRUE(MoveTo(kWhere.x + 30, kWhere.y + 110));
    ASSERT_TRUE(WaitUntil([&] { return clock.Started() > 0; }, 5s)) << "nothing waits for a rest";
    PumpEvents();
    EXPECT_EQ(refresh.CurrentFace(), ButtonFace::Hover);
    clock.Advance(1500);
    ASSERT_FALSE(shown()) << "shown before the pointer rested for two seconds";

    // A move on the button starts the rest anew.
    const unsigned long before = clock.Started();
    ASSERT_TRUE(MoveTo(kWhere.x + 34, kWhere.y + 110));
    ASSERT_TRUE(WaitUntil([&] { return clock.Started() > before; }, 5s)) << "the rest goes on through a move";
    PumpEvents();
    clock.Advance(1999);
    EXPECT_FALSE(shown()) << "shown before the pointer rested for two seconds";
    clock.Advance(1);
    EXPECT_TRUE(shown()) << "not shown once the pointer rested for two seconds";

    // It stays for ten times the delay.
    clock.Advance(19999);
    EXPECT_TRUE(shown());
    clock.Advance(1);
    EXPECT_FALSE(shown());
}

TEST_F(TouchButtonUi, ATipSetUpInactiveTurnsOnAtTheFirstHover) {
    ButtonHost host;
    CTouchButton& serverSwitch = host.Add(1007, {20, 100, 59, 24});
    serverSwitch.SetImages(211, 212, 231);
    serverSwitch.SetToolTipText("选择新的服务器", false);
    ASSERT_TRUE(host.Show());
    MoveTo(kWhere.x + 40, kWhere.y + 110);
    EXPECT_TRUE(WaitUntil([&] { return serverSwitch.ToolTip()->IsShown(); }, 6s));
    EXPECT_EQ(serverSwitch.ToolTip()->Text(), "选择新的服务器");
}

}  // namespace
