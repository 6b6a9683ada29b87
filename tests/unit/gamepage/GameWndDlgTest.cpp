/*
 * Drives the game window's logic without a window system. A recording port and a recording view
 * write each request they get into one shared journal, so a test can compare the exact calls and
 * their order across both. The fixture builds the dialog around the port, Create places and shows
 * the window, and messages and size changes then go straight into the dialog. The port also
 * answers queries from its own small state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamepage/GameWndDlg.h"
#include "gamepage/GameWndMessages.h"

namespace {

constexpr NativeWindowId kHost = 0x600003;
constexpr NativeWindowId kGame = 0x800001;

// Everything the window asks of the window system and its view, as one log.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::string Text(const Rect& r) const {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    }
};

class RecordingView : public GamePageView {
public:
    explicit RecordingView(Journal& journal) : m_journal(journal) {}
    ~RecordingView() override { m_journal.Add("view deleted"); }
    void Navigate(const std::string& url) override { m_journal.Add("navigate " + url); }
    void Refresh() override { m_journal.Add("refresh"); }
    void MoveWindow(const Rect& rect) override { m_journal.Add("view at " + m_journal.Text(rect)); }
    void DestroyWindow() override { m_journal.Add("view window destroyed"); }

private:
    // The journal is borrowed and must outlive the view, whose destructor still writes to it.
    Journal& m_journal;
};

class RecordingPort : public GameWndPort {
public:
    RecordingPort(Journal& journal, std::optional<Rect> host) : m_journal(journal), m_host(host) {}

    void Listen(GameWndEvents& events) override {
        m_events = &events;
        m_journal.Add("listen");
    }
    std::optional<Rect> HostClientRect(NativeWindowId host) const override {
        // Only the expected host handle gets an answer, so asking about another window looks the
        // same as a host that does not exist.
        return host == kHost ? m_host : std::nullopt;
    }
    std::unique_ptr<GamePageView> CreateView() override {
        m_journal.Add("view created");
        return std::make_unique<RecordingView>(m_journal);
    }
    NativeWindowId Handle() const override { return kGame; }
    void MoveWindow(const Rect& rect) override {
        m_rect = rect;
        m_journal.Add("window at " + m_journal.Text(rect));
    }
    // Follows the last MoveWindow with the origin at zero: after a move to 0,30,800x570 it is
    // 0,0,800x570, the place the view is then given.
    Rect ClientRect() const override { return Rect{0, 0, m_rect.width, m_rect.height}; }
    void SetParent(NativeWindowId host, const Rect& rect) override {
        m_journal.Add("parent " + std::to_string(host) + " at " + m_journal.Text(rect));
    }
    bool IsVisible() const override { return m_visible; }
    void Show() override {
        m_visible = true;
        m_journal.Add("show");
    }
    void SendToHost(NativeWindowId host, long message, long wParam) override {
        m_journal.Add("send " + std::to_string(host) + " " + std::to_string(message) + " " +
                      std::to_string(wParam));
    }
    void StartWatchdog(NativeWindowId host) override { m_journal.Add("watch " + std::to_string(host)); }
    void PostQuitMessage() override { m_journal.Add("quit"); }

    GameWndEvents* m_events = nullptr;
    // Public so that a test can hide the window behind the dialog's back.
    bool m_visible = false;

private:
    Journal& m_journal;
    std::optional<Rect> m_host;
    Rect m_rect;
};

class GameWndDlgLogic : public ::testing::Test {
protected:
    void Make(std::optional<Rect> host) {
        auto port = std::make_unique<RecordingPort>(journal, host);
        // Kept before the move gives the port to the dialog; the pointer is good only while the
        // dialog lives.
        this->port = port.get();
        dialog = std::make_unique<CGameWndDlg>(std::move(port), kHost,
                                               "http://127.0.0.1:8910/play_gamecode?server=1");
    }
    // Starts a window in an 800x600 host and forgets how it got there.
    void Started() {
        Make(Rect{0, 0, 800, 600});
        ASSERT_TRUE(dialog->Create());
        // Drops the start-up calls, so a test lists only what its own messages cause.
        journal.lines.clear();
    }

    // Declared before the dialog and so destroyed after it, because a view deleted along with the
    // dialog still adds a line.
    Journal journal;
    RecordingPort* port = nullptr;
    std::unique_ptr<CGameWndDlg> dialog;
};

using Lines = std::vector<std::string>;

TEST_F(GameWndDlgLogic, StartsBelowTheBandInsideTheHostAndAnnouncesItself) {
    Make(Rect{0, 0, 800, 600});
    ASSERT_TRUE(dialog->Create());
    // The band takes 30 pixels off the top, leaving 600-30 = 570 for the window. The view is
    // created and both are sized before the window gets its parent, the host is told the game
    // window's handle after that, and showing comes last.
    EXPECT_EQ(journal.lines,
              (Lines{"listen", "view created", "navigate http://127.0.0.1:8910/play_gamecode?server=1",
                     "window at 0,30,800x570", "view at 0,0,800x570",
                     "parent " + std::to_string(kHost) + " at 0,30,800x570",
                     "send " + std::to_string(kHost) + " 3025 " + std::to_string(kGame),
                     "watch " + std::to_string(kHost), "show"}));
}

TEST_F(GameWndDlgLogic, AHandleThatNamesNoWindowMakesNothing) {
    Make(std::nullopt);
    EXPECT_FALSE(dialog->Create());
    // Not even "listen" is logged: the host's area has to be asked for before the port is touched
    // in any other way.
    EXPECT_EQ(journal.lines, Lines{});
}

TEST_F(GameWndDlgLogic, LayoutFitsTheHostAndShowsAHiddenWindow) {
    Started();
    port->m_visible = false;
    EXPECT_EQ(dialog->OnWindowMessage(WM_GAMEWND_LAYOUT, 1), 0);
    EXPECT_EQ(dialog->OnWindowMessage(WM_GAMEWND_LAYOUT, 0), 0);
    // Value 1 covers the whole host and 0 leaves the band free. The second message logs no "show",
    // since the first has already made the window visible.
    EXPECT_EQ(journal.lines, (Lines{"window at 0,0,800x600", "show", "window at 0,30,800x570"}));
}

TEST_F(GameWndDlgLogic, SizeChangesMoveTheViewOverTheWholeWindow) {
    Started();
    dialog->OnSize(640, 450);
    // The port still reports 800x570 here, so 640x450 can only come from the size passed in.
    EXPECT_EQ(journal.lines, Lines{"view at 0,0,640x450"});
}

TEST_F(GameWndDlgLogic, RefreshReloadsThePage) {
    Started();
    EXPECT_EQ(dialog->OnWindowMessage(WM_GAMEWND_REFRESH, 0), 0);
    EXPECT_EQ(journal.lines, Lines{"refresh"});
}

// The first close takes the view down and ends the loop; a second one finds no view
// and only ends the loop again; later messages find no view either.
TEST_F(GameWndDlgLogic, CloseDestroysTheViewOnceAndEndsTheLoopEachTime) {
    Started();
    dialog->OnWindowMessage(WM_CLOSE, 0);
    dialog->OnWindowMessage(WM_CLOSE, 0);
    dialog->OnWindowMessage(WM_GAMEWND_REFRESH, 0);
    dialog->OnSize(100, 100);
    // "view deleted" stands before the first "quit": the view object is freed during the first
    // close, not when the dialog goes.
    EXPECT_EQ(journal.lines, (Lines{"view window destroyed", "view deleted", "quit", "quit"}));
}

// Only the host's three messages mean anything to the game window.
TEST_F(GameWndDlgLogic, OtherMessagesAreIgnored) {
    Started();
    for (long message : {WM_GAMEWND_ATTACH, WM_USER, WM_USER + 2004, 0L, 15L, -1L})
        EXPECT_EQ(dialog->OnWindowMessage(message, 1), 0);
    EXPECT_EQ(journal.lines, Lines{});
}

}  // namespace
