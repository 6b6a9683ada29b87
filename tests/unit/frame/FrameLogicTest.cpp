/*
 * Runs FrameLogic without a real window by giving it four fake ports and checking what it asks of
 * them. The window, page, tray and session fakes append to one shared Log, so the order of calls
 * across ports can be compared as a list; the window fake also keeps geometry and visibility as
 * plain fields. Nothing happens by itself: a test must report size changes through OnSize, fire
 * timers through OnTimer and announce the game window's end through GameWindowGone. Start brings
 * the frame to its opening state and clears the log. Window transitions and exits are tables, with
 * a fresh FakedFrame for each row.
 */
#include "frame/FrameLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cache/CacheCleaning.h"
#include "frame/CaptionLayout.h"
#include "frame/FrameCommands.h"
#include "frame/TrayMenu.h"
#include "gamepage/GameWndMessages.h"
#include "platform/window/DialogIds.h"

namespace {

constexpr NativeWindowId kGameWindow = 0x3a00007;
constexpr NativeWindowId kForeignWindow = 0x4c00001;

// What the fakes were asked, in the order the frame asked it.
using Log = std::vector<std::string>;

// A window as a window manager keeps it: a zoomed window fills the work area and
// remembers where it was, full screen covers the monitor, a minimised one is iconic.
class FakeFrameWindow : public FrameWindowPort {
public:
    explicit FakeFrameWindow(Log& log) : m_log(log) {}

    Rect monitor{0, 0, 1920, 1080};
    Rect workArea{0, 0, 1920, 1040};
    Rect rect{0, 0, 1000, 700};
    // Written only when an unzoomed window is maximised, and read when it is restored or leaves
    // full screen.
    Rect restoredRect;
    bool zoomed = false;
    bool iconic = false;
    bool fullScreen = false;
    bool visible = true;
    // Not changed by SetForegroundWindow, which is only logged; a test sets it to play another
    // program being active.
    bool foreground = true;
    std::map<int, bool> buttonShown;
    std::map<int, Rect> buttonRect;
    std::set<int> timers;

    // A minimise touches neither the rectangle nor zoomed, so restoring takes two steps: a window
    // maximised at 1920x1040 and then minimised first comes back at 1920x1040, and only a second
    // SC_RESTORE puts restoredRect back.
    void DefaultSysCommand(int command) override {
        if (command == SC_MAXIMIZE) {
            // A second maximise must not overwrite the remembered place with the work area.
            if (!zoomed) restoredRect = rect;
            zoomed = true;
            iconic = false;
            rect = workArea;
        } else if (command == SC_RESTORE) {
            if (iconic) {
                iconic = false;
            } else if (zoomed) {
                zoomed = false;
                rect = restoredRect;
            }
        } else if (command == SC_MINIMIZE) {
            iconic = true;
        }
    }
    bool IsZoomed() const override { return zoomed; }
    bool IsWindowVisible() const override { return visible; }
    bool IsForegroundWindow() const override { return foreground && visible && !iconic; }
    void ShowWindow(bool show) override { visible = show; }
    void SetForegroundWindow() override { m_log.push_back("foreground"); }
    void SetWindowPos(const Rect& r) override { rect = r; }
    Rect GetClientRect() const override { return {0, 0, rect.width, rect.height}; }
    // Leaving picks the size from zoomed. An unzoomed window goes to restoredRect, the place
    // remembered at the last maximise, not to the rectangle it had just before full screen.
    void SetFullScreen(bool on) override {
        fullScreen = on;
        rect = on ? monitor : (zoomed ? workArea : restoredRect);
    }
    // With the default sizes x is (1920 - 1000) / 2 = 460 and y is (1040 - 700) / 2 = 170, the
    // values Centred returns.
    void CenterWindow() override {
        rect = {workArea.x + (workArea.width - rect.width) / 2,
                workArea.y + (workArea.height - rect.height) / 2, rect.width, rect.height};
    }
    Rect MonitorRect() const override { return monitor; }
    Rect WorkArea() const override { return workArea; }
    void UpdateWindow() override {}
    void InvalidateRect(const Rect&) override {}
    // Starting a timer is logged but stopping it is not, so only a start can upset an exact log
    // comparison. The set shows which are still running.
    void SetTimer(int id, unsigned ms) override {
        timers.insert(id);
        m_log.push_back("timer " + std::to_string(id) + " " + std::to_string(ms));
    }
    void KillTimer(int id) override { timers.erase(id); }
    void EndDialog(int result) override { m_log.push_back("end " + std::to_string(result)); }
    void MoveButton(int id, const Rect& r) override { buttonRect[id] = r; }
    void ShowButton(int id, bool show) override { buttonShown[id] = show; }

    std::set<int> VisibleButtons() const {
        std::set<int> shown;
        for (const auto& [id, show] : buttonShown)
            if (show) shown.insert(id);
        return shown;
    }

private:
    Log& m_log;
};

// The page view and the game window inside the frame. A game window told to close is gone
// when the test says so.
class FakeGamePage : public GamePagePort {
public:
    explicit FakeGamePage(Log& log) : m_log(log) {}

    Rect view;
    bool muted = false;

    void MoveView(const Rect& r) override { view = r; }
    void RefreshView() override { m_log.push_back("reload page"); }
    void SetViewMuted(bool m) override { muted = m; }
    void LeavePageFullScreen() override { m_log.push_back("page leaves full screen"); }
    void GiveKeyToPage() override { m_log.push_back("key to the page"); }
    bool IsOwnDescendant(NativeWindowId window) const override { return window == kGameWindow; }
    // Only the layout message keeps its parameter in the log: 1 goes with full screen and 0 with
    // the strip showing. A wrong window adds a line of its own, which exact comparisons would
    // catch.
    void SendGameWindowMessage(NativeWindowId window, long message, long wParam) override {
        if (window != kGameWindow) m_log.push_back("message to a foreign window");
        std::string name = message == WM_CLOSE             ? "close"
                           : message == WM_GAMEWND_REFRESH ? "refresh"
                           : message == WM_GAMEWND_LAYOUT  ? "layout " + std::to_string(wParam)
                                                           : "message " + std::to_string(message);
        m_log.push_back("game window: " + name);
    }
    // Holds one callback and does not run it, so a test can act while the logic is waiting. A
    // second call would replace the first.
    void WhenGameWindowGone(NativeWindowId window, std::function<void()> then) override {
        m_log.push_back(window == kGameWindow ? "wait for the game window" : "wait for a foreign window");
        m_whenGone = std::move(then);
    }

    bool Waiting() const { return static_cast<bool>(m_whenGone); }
    // The line goes into the log before the callback runs, so whatever follows it was held back
    // until then. The callback is taken out first, which makes Waiting false again while it runs.
    // Call this only while Waiting is true: invoking an empty std::function throws.
    void GameWindowGone() {
        m_log.push_back("the game window has gone");
        std::exchange(m_whenGone, nullptr)();
    }
    std::string LastLayout() const {
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
            if (it->starts_with("game window: layout")) return *it;
        return "none";
    }

private:
    Log& m_log;
    std::function<void()> m_whenGone;
};

class FakeTrayAndKeys : public TrayAndKeysPort {
public:
    explicit FakeTrayAndKeys(Log& log) : m_log(log) {}

    bool trayShown = true;

    void RegisterHotkeys() override { m_log.push_back("hotkeys on"); }
    void UnregisterHotkeys() override { m_log.push_back("hotkeys off"); }
    void RemoveTrayIcon() override { m_log.push_back("tray icon removed"); }
    bool TrayIconShown() const override { return trayShown; }
    void ShowTrayMenu() override { m_log.push_back("tray menu"); }

private:
    Log& m_log;
};

class FakeSession : public SessionPort {
public:
    explicit FakeSession(Log& log) : m_log(log) {}

    bool confirmAnswer = false;

    bool Confirm(const std::string& caption, const std::string& text) override {
        m_log.push_back("ask " + caption + ": " + text);
        return confirmAnswer;
    }
    void StartNewInstance() override { m_log.push_back("new instance"); }
    void StartCacheCleaning() override { m_log.push_back("overlay and worker"); }
    void HideOverlay() override { m_log.push_back("overlay hidden"); }

private:
    Log& m_log;
};

// A frame's logic over fakes of all it reaches.
struct FakedFrame {
    // Members are built in this order: the fakes keep a reference to the log and the logic is
    // handed the fakes, so log must stay first and logic last. A copy would have fakes that still
    // write to the original's log.
    Log log;
    FakeFrameWindow window{log};
    FakeGamePage page{log};
    FakeTrayAndKeys trayAndKeys{log};
    FakeSession session{log};
    FrameLogic logic{{window, page, trayAndKeys, session}, "《砚屿》微端"};

    bool Logged(const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    // The frame as the player first sees it, with a game window inside it registered.
    void Start() {
        logic.ShowCaptionButtons(true);
        logic.OnInitDialog();
        logic.OnWindowMessage(WM_GAMEWND_ATTACH, static_cast<long>(kGameWindow));
        // A test can then compare the whole log with the effects of its own steps.
        log.clear();
    }
};

class FrameLogicTest : public ::testing::Test {
protected:
    // The references below bind to parts of this object, so it has to be declared before them.
    // GoogleTest builds a new fixture for each test, so nothing carries over.
    FakedFrame faked;
    Log& log = faked.log;
    FakeFrameWindow& window = faked.window;
    FakeGamePage& page = faked.page;
    FakeTrayAndKeys& trayAndKeys = faked.trayAndKeys;
    FakeSession& session = faked.session;
    FrameLogic& frame = faked.logic;

    void Start() { faked.Start(); }
    // The window manager reports the new size, as it does after each change.
    void Settle() { frame.OnSize({window.rect.width, window.rect.height}); }
    bool Logged(const std::string& entry) const { return faked.Logged(entry); }
};

// The restored frame, centred in the work area.
Rect Centred() {
    return {460, 170, 1000, 700};
}

// The sets share seven ids and differ in one: 1002 belongs to the maximised frame, 1008 to the
// restored one.
const std::set<int> kMaximisedButtons{1001, 1002, 1003, 1004, 1005, 1007, 1021, 1030};
const std::set<int> kRestoredButtons{1001, 1003, 1004, 1005, 1007, 1008, 1021, 1030};

// What the window shows, kept apart from the two flags of a case because they can disagree: after
// a minimise and a taskbar restore the window is seen maximised while IsMinimized still answers
// true.
enum class Seen { Maximised, Restored, FullScreen, Minimised, Hidden };

struct TransitionCase {
    const char* name;
    std::function<void(FrameLogic&, FakeFrameWindow&)> steps;
    Seen seen;
    bool maximisedFlag;
    bool minimisedFlag;
};

// Each row begins maximised, since Start has run. The two booleans are the expected answers of
// IsMaximized and IsMinimized.
const TransitionCase kTransitions[] = {
    {"start", [](FrameLogic&, FakeFrameWindow&) {}, Seen::Maximised, true, false},
    {"restore button", [](FrameLogic& f, FakeFrameWindow&) { f.OnCommand(ID_FRAME_RESTORE); }, Seen::Restored,
     false, false},
    {"restore then maximise button",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_RESTORE);
         f.OnCommand(ID_FRAME_MAXIMIZE);
     },
     Seen::Maximised, true, false},
    {"double click when maximised", [](FrameLogic& f, FakeFrameWindow&) { f.OnLButtonDblClk(); },
     Seen::Restored, false, false},
    {"double click twice",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnLButtonDblClk();
         f.OnLButtonDblClk();
     },
     Seen::Maximised, true, false},
    {"full-screen button", [](FrameLogic& f, FakeFrameWindow&) { f.OnCommand(ID_FRAME_FULLSCREEN); },
     Seen::FullScreen, true, false},
    {"full-screen button from restored",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_RESTORE);
         // Full screen does not touch the maximised flag: it stays false here and true in the row
         // above.
         f.OnCommand(ID_FRAME_FULLSCREEN);
     },
     Seen::FullScreen, false, false},
    {"cancel leaves full screen",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_FULLSCREEN);
         f.OnCommand(IDCANCEL);
     },
     Seen::Maximised, true, false},
    {"F11 twice from restored ends maximised",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_RESTORE);
         f.OnHotkey(kHotkeyFullScreen);
         // Leaving full screen maximises rather than going back to the restored size, so the flag
         // turns from false to true.
         f.OnHotkey(kHotkeyFullScreen);
     },
     Seen::Maximised, true, false},
    {"cancel outside full screen does nothing",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_RESTORE);
         f.OnCommand(IDCANCEL);
         f.OnCommand(IDOK);
     },
     Seen::Restored, false, false},
    {"minimise button", [](FrameLogic& f, FakeFrameWindow&) { f.OnCommand(ID_FRAME_MINIMIZE); },
     Seen::Minimised, true, true},
    {"taskbar restore keeps the minimised flag",
     [](FrameLogic& f, FakeFrameWindow& w) {
         f.OnCommand(ID_FRAME_MINIMIZE);
         // Restoring from the taskbar leaves exactly one timer running. Nothing in the fakes fires
         // it; the test calls OnTimer in its place, after which the timer must be stopped.
         f.OnSysCommand(SC_RESTORE);
         EXPECT_EQ(w.timers, std::set<int>{kRefitTimer});
         f.OnTimer(kRefitTimer);
         EXPECT_TRUE(w.timers.empty());
     },
     Seen::Maximised, true, true},
    {"F10 after minimise and taskbar restore re-maximises",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_MINIMIZE);
         f.OnSysCommand(SC_RESTORE);
         f.OnTimer(kRefitTimer);
         // The minimised flag is still set, so this press does not hide the frame: it maximises it
         // and clears the flag.
         f.OnHotkey(kHotkeyBossKey);
     },
     Seen::Maximised, true, false},
    {"F10 after minimise from restored restores",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_RESTORE);
         f.OnCommand(ID_FRAME_MINIMIZE);
         f.OnSysCommand(SC_RESTORE);
         // The minimised flag chooses the path here as well, but with the maximised flag false the
         // frame returns to its centred 1000x700. OnTimer is not called, so the result must not
         // depend on the refit.
         f.OnHotkey(kHotkeyBossKey);
     },
     Seen::Restored, false, false},
    {"full-screen button clears the minimised flag",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_MINIMIZE);
         f.OnSysCommand(SC_RESTORE);
         f.OnCommand(ID_FRAME_FULLSCREEN);
     },
     Seen::FullScreen, true, false},
    {"F11 leaves the minimised flag alone",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_MINIMIZE);
         f.OnSysCommand(SC_RESTORE);
         // Unlike the full-screen button in the row above, the hotkey must leave the minimised
         // flag set.
         f.OnHotkey(kHotkeyFullScreen);
     },
     Seen::FullScreen, true, true},
    {"boss-key button hides", [](FrameLogic& f, FakeFrameWindow&) { f.OnCommand(ID_FRAME_BOSSKEY); },
     Seen::Hidden, true, false},
    {"F10 hides, F10 again shows",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnHotkey(kHotkeyBossKey);
         f.OnHotkey(kHotkeyBossKey);
     },
     Seen::Maximised, true, false},
    {"hidden in full screen comes back in full screen",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_FULLSCREEN);
         // Hiding keeps the full-screen state, so showing the frame again needs no new request for
         // it.
         f.OnHotkey(kHotkeyBossKey);
         f.OnTrayLeftButtonDown();
     },
     Seen::FullScreen, true, false},
    {"F11 with another program active does nothing",
     [](FrameLogic& f, FakeFrameWindow& w) {
         w.foreground = false;
         f.OnHotkey(kHotkeyFullScreen);
         w.foreground = true;
     },
     Seen::Maximised, true, false},
    {"the page's own full screen", [](FrameLogic& f, FakeFrameWindow&) { f.OnPageFullScreen(true); },
     Seen::FullScreen, true, false},
    {"the page leaves its full screen",
     [](FrameLogic& f, FakeFrameWindow&) {
         f.OnCommand(ID_FRAME_RESTORE);
         f.OnPageFullScreen(true);
         // The page's leaving ends like F11's: maximised, though the frame was restored before.
         f.OnPageFullScreen(false);
     },
     Seen::Maximised, true, false},
    {"tray hide/show item toggles",
     [](FrameLogic& f, FakeFrameWindow&) { f.OnCommand(kTrayCommandShowHide); }, Seen::Hidden, true, false},
};

TEST_F(FrameLogicTest, EveryTransitionEndsInAConsistentWindow) {
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.name);
        // A new frame for each row, hiding the fixture's member of the same name, so no row sees
        // the state another one left.
        FakedFrame faked;
        faked.Start();
        FakeFrameWindow& window = faked.window;

        c.steps(faked.logic, window);
        // The fake window does not report its size, so the test does. In the start row, which has
        // no steps, the layout message checked below can come only from this call, as Start
        // cleared the log.
        faked.logic.OnSize({window.rect.width, window.rect.height});

        EXPECT_EQ(faked.logic.IsMaximized(), c.maximisedFlag);
        EXPECT_EQ(faked.logic.IsMinimized(), c.minimisedFlag);
        // Sound is off exactly when the frame is hidden; the minimise button alone does not mute.
        EXPECT_EQ(faked.page.muted, c.seen == Seen::Hidden);
        Rect client = window.GetClientRect();
        switch (c.seen) {
            case Seen::Maximised:
                EXPECT_EQ(window.rect, window.workArea);
                EXPECT_TRUE(window.zoomed);
                break;
            case Seen::Restored:
                EXPECT_EQ(window.rect, Centred());
                EXPECT_FALSE(window.zoomed);
                break;
            case Seen::FullScreen:
                EXPECT_EQ(window.rect, window.monitor);
                EXPECT_TRUE(window.fullScreen);
                break;
            case Seen::Minimised:
                EXPECT_TRUE(window.iconic);
                break;
            case Seen::Hidden:
                EXPECT_FALSE(window.visible);
                break;
        }
        EXPECT_EQ(faked.logic.IsFullScreen(), c.seen == Seen::FullScreen);
        if (c.seen == Seen::FullScreen) {
            EXPECT_EQ(faked.page.view, client);
            EXPECT_TRUE(window.VisibleButtons().empty());
            EXPECT_EQ(faked.page.LastLayout(), "game window: layout 1");
        } else {
            // A minimised or hidden window is checked here too, as its rectangle stays as it was:
            // at 1920x1040 the page starts at y = kCaptionHeight and takes the remaining height.
            Rect belowStrip{0, kCaptionHeight, client.width, client.height - kCaptionHeight};
            EXPECT_EQ(faked.page.view, belowStrip);
            EXPECT_FALSE(window.fullScreen);
            // The maximised flag, not what is seen, picks the set, so a minimised frame keeps the
            // buttons it will come back with.
            EXPECT_EQ(window.VisibleButtons(),
                      faked.logic.IsMaximized() ? kMaximisedButtons : kRestoredButtons);
            EXPECT_EQ(faked.page.LastLayout(), "game window: layout 0");
        }
    }
}

TEST_F(FrameLogicTest, ButtonsFollowTheRightEdgeInsideTheStrip) {
    Start();
    for (int width : {1000, 1920}) {
        window.rect = {0, 0, width, 700};
        Settle();
        for (int id : kMaximisedButtons) {
            Rect r = window.buttonRect[id];
            EXPECT_EQ(r.y, kCaptionButtonTop);
            EXPECT_LE(r.Right(), width) << id;
            EXPECT_LE(r.Bottom(), kCaptionHeight) << id;
        }
        // The close button keeps its distance from the right edge: x is 972 at width 1000 and 1892
        // at 1920.
        EXPECT_EQ(window.buttonRect[ID_FRAME_CLOSE].x, width - 28);
        // Both are placed though one of them is hidden, so swapping them needs no new layout.
        EXPECT_EQ(window.buttonRect[ID_FRAME_MAXIMIZE], window.buttonRect[ID_FRAME_RESTORE]);
        EXPECT_EQ(window.buttonRect[ID_FRAME_SWITCH_SERVER].x, width - 522);
    }
}

TEST_F(FrameLogicTest, TheCaptionStripDragsOnlyARestoredFrame) {
    Start();
    // A maximised frame fills the work area and must not be dragged away by its strip.
    EXPECT_FALSE(frame.CaptionDrags());
    frame.OnCommand(ID_FRAME_RESTORE);
    EXPECT_TRUE(frame.CaptionDrags());
}

// A row must list the complete log in order. The name matters as well: the test expects the window
// to be hidden where an accepted row's name starts with "switch".
struct ExitCase {
    const char* name;
    std::function<void(FrameLogic&)> command;
    bool answer;
    bool withGameWindow;
    Log expected;
};

const std::string kAsk = "ask 关闭提示: 是否退出《砚屿》微端？";
const std::string kAskSwitch = "ask 选服: 是否退出当前区服，重新选择新区服？";
const std::string kClose = "game window: close";
const std::string kWait = "wait for the game window";
const std::string kGone = "the game window has gone";

// Two kinds of exit: the close button and the server switch start a new instance and leave the
// tray icon alone, while Alt+F4 and the tray's exit item remove the icon before the game window is
// told to close, and start nothing. After a yes, "end 0" comes last in both kinds.
const ExitCase kExits[] = {
    {"close button, declined", [](FrameLogic& f) { f.OnCommand(ID_FRAME_CLOSE); }, false, true, {kAsk}},
    {"close button restarts",
     [](FrameLogic& f) { f.OnCommand(ID_FRAME_CLOSE); },
     true,
     true,
     {kAsk, kClose, kWait, kGone, "new instance", "end 0"}},
    {"close button without a game window restarts at once",
     [](FrameLogic& f) { f.OnCommand(ID_FRAME_CLOSE); },
     true,
     false,
     {kAsk, "new instance", "end 0"}},
    {"Alt+F4 ends",
     [](FrameLogic& f) { f.OnSysCommand(SC_CLOSE); },
     true,
     true,
     {kAsk, "tray icon removed", kClose, kWait, kGone, "end 0"}},
    {"Alt+F4 without a game window ends at once",
     [](FrameLogic& f) { f.OnSysCommand(SC_CLOSE); },
     true,
     false,
     {kAsk, "tray icon removed", "end 0"}},
    {"Alt+F4, declined", [](FrameLogic& f) { f.OnSysCommand(SC_CLOSE); }, false, true, {kAsk}},
    {"tray exit ends",
     [](FrameLogic& f) { f.OnCommand(kTrayCommandExit); },
     true,
     true,
     {kAsk, "tray icon removed", kClose, kWait, kGone, "end 0"}},
    {"switch server restarts",
     [](FrameLogic& f) { f.OnCommand(ID_FRAME_SWITCH_SERVER); },
     true,
     true,
     {kAskSwitch, kClose, kWait, kGone, "new instance", "end 0"}},
    {"switch server without a game window restarts at once",
     [](FrameLogic& f) { f.OnCommand(ID_FRAME_SWITCH_SERVER); },
     true,
     false,
     {kAskSwitch, "new instance", "end 0"}},
    {"switch server, declined",
     [](FrameLogic& f) { f.OnCommand(ID_FRAME_SWITCH_SERVER); },
     false,
     true,
     {kAskSwitch}},
};

// The game window hears first and the frame goes on only once it has gone; where none is
// registered, nothing waits.
TEST_F(FrameLogicTest, ExitsAskFirstAndCloseTheGameWindowBeforeGoing) {
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(c.name);
        FakedFrame faked;
        faked.logic.OnInitDialog();
        if (c.withGameWindow) faked.logic.OnWindowMessage(WM_GAMEWND_ATTACH, static_cast<long>(kGameWindow));
        faked.log.clear();
        faked.session.confirmAnswer = c.answer;
        c.command(faked.logic);
        // Without a registered game window the command has already run to its end and there is
        // nothing to release.
        if (faked.page.Waiting()) faked.page.GameWindowGone();
        EXPECT_EQ(faked.log, c.expected);
        // Switching server hides the game at once; nothing else changes the window.
        EXPECT_EQ(faked.window.visible, !(c.answer && std::string(c.name).starts_with("switch")));
        EXPECT_EQ(faked.window.rect, faked.window.workArea);
    }
}

// Once the player said yes, the frame is on its way out: what comes while the game window
// closes neither asks again nor changes the window.
TEST_F(FrameLogicTest, WhileTheGameWindowClosesNothingElseActs) {
    Start();
    frame.OnCommand(ID_FRAME_FULLSCREEN);
    session.confirmAnswer = true;
    frame.OnSysCommand(SC_CLOSE);
    // GameWindowGone below would call an empty function if nothing waited, so the test stops here
    // in that case.
    ASSERT_TRUE(page.Waiting());
    log.clear();

    frame.OnCommand(ID_FRAME_CLOSE);
    frame.OnCommand(IDCANCEL);
    frame.OnSysCommand(SC_CLOSE);
    frame.OnHotkey(kHotkeyBossKey);
    frame.OnHotkey(kHotkeyFullScreen);
    frame.OnTrayLeftButtonDown();
    frame.OnTrayRightButtonUp();
    // log.front() is evaluated only when the check fails, so an empty log is never asked for its
    // first line.
    EXPECT_TRUE(log.empty()) << log.front();
    // An accepted exit leaves full screen on; a declined one turns it off, as the next test shows.
    EXPECT_TRUE(frame.IsFullScreen());
    EXPECT_TRUE(window.visible);

    page.GameWindowGone();
    EXPECT_EQ(log, (Log{kGone, "end 0"}));
}

TEST_F(FrameLogicTest, ADeclinedAltF4InFullScreenLeavesFullScreen) {
    Start();
    frame.OnCommand(ID_FRAME_FULLSCREEN);
    session.confirmAnswer = false;
    frame.OnSysCommand(SC_CLOSE);
    EXPECT_FALSE(frame.IsFullScreen());
    EXPECT_EQ(window.rect, window.workArea);
    EXPECT_EQ(window.VisibleButtons(), kMaximisedButtons);
    EXPECT_FALSE(Logged("end 0"));
}

TEST_F(FrameLogicTest, RefreshReloadsThePageAndTellsTheGameWindow) {
    Start();
    frame.OnCommand(ID_FRAME_REFRESH);
    EXPECT_EQ(log, (Log{"reload page", "game window: refresh"}));

    // F5 tells the game window first, and only while the frame has the keyboard.
    log.clear();
    frame.OnHotkey(kHotkeyRefresh);
    EXPECT_EQ(log, (Log{"game window: refresh", "reload page"}));
    log.clear();
    window.foreground = false;
    frame.OnHotkey(kHotkeyRefresh);
    EXPECT_TRUE(log.empty());
}

TEST_F(FrameLogicTest, OnlyAWindowInsideTheFrameIsRegistered) {
    frame.OnInitDialog();
    frame.OnWindowMessage(WM_GAMEWND_ATTACH, static_cast<long>(kForeignWindow));
    frame.OnWindowMessage(WM_GAMEWND_REFRESH, static_cast<long>(kGameWindow));
    // Zero means that no window is registered. The foreign id fails the descendant check, and the
    // right id came with a message other than WM_GAMEWND_ATTACH, which does not register it.
    EXPECT_EQ(frame.GameWindow(), 0u);
    frame.OnCommand(ID_FRAME_FULLSCREEN);
    EXPECT_EQ(page.LastLayout(), "none");
    EXPECT_FALSE(Logged("message to a foreign window"));

    frame.OnWindowMessage(WM_GAMEWND_ATTACH, static_cast<long>(kGameWindow));
    EXPECT_EQ(frame.GameWindow(), kGameWindow);
    // No OnSize is sent, so leaving full screen must itself tell the newly registered window its
    // layout.
    frame.OnCommand(IDCANCEL);
    EXPECT_EQ(page.LastLayout(), "game window: layout 0");
}

TEST_F(FrameLogicTest, EnterAndEscapeGoToThePageOnlyAndF5DoesNothingHere) {
    Start();
    struct KeyCase {
        KeyMessage key;
        // The result expected from PreTranslateMessage. Plain F5 is the odd one: taken, yet not
        // handed to the page.
        bool taken;
        bool toThePage;
    };
    const KeyCase cases[] = {
        {{VK_RETURN}, true, true},     {{VK_ESCAPE}, true, true}, {{VK_F5}, true, false},
        {{VK_F5, true}, false, false}, {{'A'}, false, false},     {{VK_TAB}, false, false},
    };
    for (const KeyCase& c : cases) {
        log.clear();
        EXPECT_EQ(frame.PreTranslateMessage(c.key), c.taken) << c.key.key;
        EXPECT_EQ(Logged("key to the page"), c.toThePage) << c.key.key;
    }
    EXPECT_EQ(window.rect, window.workArea);

    // In full screen too: Escape is the game's, not a way out.
    frame.OnCommand(ID_FRAME_FULLSCREEN);
    EXPECT_TRUE(frame.PreTranslateMessage({VK_ESCAPE}));
    EXPECT_TRUE(frame.IsFullScreen());
}

TEST_F(FrameLogicTest, HotkeysLiveWhileTheFrameIsActive) {
    Start();
    frame.OnActivate(true);
    frame.OnActivate(false);
    EXPECT_EQ(log, (Log{"hotkeys on", "hotkeys off"}));
}

TEST_F(FrameLogicTest, TheTrayBringsTheFrameBackAndOpensItsMenu) {
    Start();
    frame.OnHotkey(kHotkeyBossKey);
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(page.muted);
    frame.OnTrayLeftButtonDown();
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(page.muted);
    frame.OnTrayRightButtonUp();
    EXPECT_EQ(log, (Log{"foreground", "foreground", "tray menu"}));
}

// Where no tray shows the icon, hiding would strand the player: the frame is minimised and
// muted instead, and comes back heard, whichever way brings it.
TEST_F(FrameLogicTest, WithoutATrayIconTheBossKeyMinimisesAndTheWayBackUnmutes) {
    struct Way {
        const char* name;
        std::function<void(FrameLogic&)> act;
    };
    const Way hides[] = {
        {"F10", [](FrameLogic& f) { f.OnHotkey(kHotkeyBossKey); }},
        {"boss-key button", [](FrameLogic& f) { f.OnCommand(ID_FRAME_BOSSKEY); }},
        {"tray item", [](FrameLogic& f) { f.OnCommand(kTrayCommandShowHide); }},
    };
    const Way returns[] = {
        {"taskbar", [](FrameLogic& f) { f.OnSysCommand(SC_RESTORE); }},
        {"tray icon that came meanwhile", [](FrameLogic& f) { f.OnTrayLeftButtonDown(); }},
        {"tray item that came meanwhile", [](FrameLogic& f) { f.OnCommand(kTrayCommandShowHide); }},
    };
    for (const Way& hide : hides) {
        for (const Way& back : returns) {
            SCOPED_TRACE(std::string(hide.name) + ", back by the " + back.name);
            FakedFrame faked;
            // Set before OnInitDialog and left false for the whole row, so the ways back by the
            // tray only call the handlers.
            faked.trayAndKeys.trayShown = false;
            FrameLogic& logic = faked.logic;
            logic.OnInitDialog();

            hide.act(logic);
            EXPECT_TRUE(faked.window.visible);
            EXPECT_TRUE(faked.window.iconic);
            EXPECT_TRUE(faked.page.muted);
            // With that flag set, the next F10 after the return would re-maximise the frame, as a
            // row of kTransitions shows, and the last checks would fail.
            EXPECT_FALSE(logic.IsMinimized()) << "the minimise button's flag is not the boss key's";

            back.act(logic);
            EXPECT_TRUE(faked.window.visible);
            EXPECT_FALSE(faked.window.iconic);
            EXPECT_FALSE(faked.page.muted);
            // And F10 hides it again.
            logic.OnHotkey(kHotkeyBossKey);
            EXPECT_TRUE(faked.window.iconic);
            EXPECT_TRUE(faked.page.muted);
        }
    }
}

TEST_F(FrameLogicTest, ClearingTheCacheShowsTheOverlayUntilTheWorkerIsDoneAndIgnoresClearsMeanwhile) {
    Start();
    frame.OnCommand(ID_FRAME_CLEAR_CACHE);
    frame.OnCommand(kTrayCommandClearCache);
    frame.OnCommand(ID_FRAME_CLEAR_CACHE);
    frame.OnCommand(kCleaningFinished);
    frame.OnCommand(kTrayCommandClearCache);
    // Five commands leave three lines: the first starts the work, the next two are ignored while
    // it runs, kCleaningFinished hides the overlay, and the last clear starts a new run.
    EXPECT_EQ(log, (Log{"overlay and worker", "overlay hidden", "overlay and worker"}));
}

TEST_F(FrameLogicTest, F11LeavesThePageFullScreenToo) {
    Start();
    frame.OnPageFullScreen(true);
    frame.OnHotkey(kHotkeyFullScreen);
    EXPECT_TRUE(Logged("page leaves full screen"));
    EXPECT_FALSE(frame.IsFullScreen());
    // The page's report that it has left changes nothing more.
    log.clear();
    // The log must stay empty, so a repeated leave may not even send the game window another
    // layout.
    frame.OnPageFullScreen(false);
    EXPECT_TRUE(log.empty());
}

}  // namespace
