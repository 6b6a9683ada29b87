#include <gtest/gtest.h>

// Xlib's macros clash with gtest's and httplib's names, so it comes after.
#include "support/LocalHttpServer.h"

#include <X11/Xlib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DemoPortal.h"
#include "app/StringTable.h"
#include "frame/CDodiro_QWDlg.h"
#include "frame/CMenbanDlg.h"
#include "frame/CaptionLayout.h"
#include "frame/FrameCommands.h"
#include "gamepage/MyHtmlView.h"
#include "platform/system/Toolkit.h"
#include "platform/window/IconImage.h"
#include "platform/window/Screen.h"
#include "support/AnswerNextBox.h"
#include "support/CanvasGame.h"
#include "support/ChildProcess.h"
#include "support/ForeignWindow.h"
#include "support/LoopbackListener.h"
#include "support/ScreenPixels.h"
#include "support/SizeReport.h"
#include "support/StatusNotifierHost.h"
#include "support/TempHome.h"
#include "support/TrayWindows.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/WebProcesses.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"
#include "uikit/OwnPages.h"
#include "uikit/PngImage.h"
#include "uikit/TouchButton.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 20s;
// The screen of the test X server, and the panel that the tests keep at its bottom.
constexpr Rect kScreen{0, 0, 1600, 900};
constexpr int kPanelHeight = 40;
constexpr Rect kWorkArea{0, 0, 1600, 900 - kPanelHeight};
constexpr Rect kRestored{300, 80, 1000, 700};

const std::vector<int> kAllButtons{1001, 1002, 1003, 1004, 1005, 1007, 1008, 1021, 1030};

std::uint32_t ImagePixel(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    const auto* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
}

// Whether the window manager has handled everything that this program asked of it so far,
// and the input before: the events we have are dispatched (a press may make the frame ask
// for a move), then a request that the window manager answers goes out after them on the
// same connection.
bool WindowManagerCaughtUp() {
    Display* display = gdk_x11_get_default_xdisplay();
    XSync(display, False);
    PumpEvents();
    Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
    bool answered = WaitUntil([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, probe, extents, 0, 4, False, AnyPropertyType, &type, &format, &count,
                           &left, &data);
        if (data != nullptr) XFree(data);
        return type != None;
    });
    XDestroyWindow(display, probe);
    XFlush(display);
    return answered;
}

const std::vector<std::string> kYes{"Tab", "space"};
const std::vector<std::string> kNo{"Escape"};

// The frame of the normal mode on the demo portal's game, made without the login: the
// login step hands it the game's address.
class MainFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(UiSession().StartTray());
        ASSERT_TRUE(UiSession().StartSessionBus());
        ASSERT_TRUE(InitToolkit());
        portal = new DemoPortal(TOLVIN_DEMO_SITE);
        ASSERT_TRUE(portal->Start());
        portal->AddPage("/ready", "text/plain", "");
        panel = new ForeignWindow({0, kScreen.height - kPanelHeight, kScreen.width, kPanelHeight}, 0x2060a0,
                                  ForeignWindow::Edge::Bottom);
        ASSERT_TRUE(panel->Show());
        ASSERT_TRUE(WaitUntil([] { return WorkAreaAt({10, 10}) == kWorkArea; }, kDeadline));
    }
    static void TearDownTestSuite() {
        delete panel;
        panel = nullptr;
        delete portal;
        portal = nullptr;
    }

    void SetUp() override {
        // An address of its own for every frame: the web engine caches what it loaded before.
        static int frames = 0;
        gamePath = "/play_gamecode?server=1&gamecode=tolvin&frame=" + std::to_string(++frames);
        OpenFrame(portal->Url(gamePath));
        ASSERT_TRUE(WaitUntil([&] { return portal->CountRequests(gamePath) == 1; }, kDeadline));
    }
    void OpenFrame(const std::string& url) {
        frame.reset();
        gameUrl = url;
        frame = std::make_unique<CDodiro_QWDlg>([this] { return gameUrl; });
        ASSERT_TRUE(frame->Create());
        frame->ShowWindow(true);
        ASSERT_TRUE(WaitUntil([&] { return Place() == kWorkArea; }, kDeadline)) << Describe();
    }
    void TearDown() override { frame.reset(); }

    std::optional<Rect> Place() const { return ViewableRect(frame->NativeWindow()); }
    std::vector<int> VisibleButtons() const {
        std::vector<int> shown;
        for (int id : kAllButtons)
            if (frame->Button(id)->IsWindowVisible()) shown.push_back(id);
        return shown;
    }
    std::string Describe() const {
        std::optional<Rect> r = Place();
        if (!r) return "frame not viewable";
        return "frame at " + std::to_string(r->x) + "," + std::to_string(r->y) + " " +
               std::to_string(r->width) + "x" + std::to_string(r->height);
    }
    bool WaitForPlace(const Rect& expected) {
        return WaitUntil([&] { return Place() == expected; }, kDeadline);
    }
    // The caption strip of the maximised frame once it is painted: its left piece shows, and
    // two pictures of it in a row are the same.
    static std::optional<ScreenImage> PaintedStrip() {
        CairoSurface left = LoadPngImage(kCaptionLeftImage);
        if (!left) return std::nullopt;
        const std::uint32_t leftPixel = ImagePixel(left.get(), 20, 15);
        return SettledImage(
            {0, 0, kScreen.width, kCaptionHeight},
            [&](const ScreenImage& shown) { return shown.At(20, 15) == leftPixel; }, kDeadline);
    }
    // A point of the caption strip where no button lies, in screen coordinates.
    Point StripPoint() const {
        Rect r = Place().value_or(Rect{});
        return {r.x + 400, r.y + 12};
    }
    bool Press(const std::string& key) { return PressKeys({key}); }
    // Opens a game page `name` that reports each key it gets to /<name>-key?key=<key>, once it
    // says it listens, in the frame made active.
    bool OpenKeyedGame(const std::string& name) {
        portal->AddPage("/" + name, "text/html",
                        R"(<!DOCTYPE html><html><body>
<script>addEventListener('keydown', e => fetch('/)" +
                            name + R"(-key?key=' + e.key));
fetch('/ready?page=)" + name +
                            R"(');</script></body></html>)");
        portal->AddPage("/" + name + "-key", "text/plain", "");
        OpenFrame(portal->Url("/" + name));
        // Its script may run before the frame hears of its document, which is when the frame
        // draws it and gives it the keyboard.
        if (!WaitUntil(
                [&] {
                    return portal->CountRequests("/ready?page=" + name) == 1 &&
                           frame->View()->Browser().IsVisible();
                },
                kDeadline))
            return false;
        return BringToFront(*frame);
    }
    // A click in the middle of a caption button, as the player gives it.
    bool ClickButton(int id) const {
        Rect r = Place().value_or(Rect{});
        Rect b = frame->Button(id)->GetWindowRect();
        return ClickAt(r.x + b.x + b.width / 2, r.y + b.y + b.height / 2);
    }

    static DemoPortal* portal;
    static ForeignWindow* panel;
    std::string gamePath;
    std::string gameUrl;
    std::unique_ptr<CDodiro_QWDlg> frame;
};

DemoPortal* MainFrame::portal = nullptr;
ForeignWindow* MainFrame::panel = nullptr;

const std::vector<int> kMaximisedButtons{1001, 1002, 1003, 1004, 1005, 1007, 1021, 1030};
const std::vector<int> kRestoredButtons{1001, 1003, 1004, 1005, 1007, 1008, 1021, 1030};

TEST_F(MainFrame, StartsMaximisedToTheWorkAreaWithTheCaptionStripPainted) {
    EXPECT_TRUE(frame->Logic().IsMaximized());
    EXPECT_EQ(VisibleButtons(), kMaximisedButtons);
    // The strip's left piece at its place, the middle column repeated, the right piece at
    // the right edge: as the images have them.
    CairoSurface right = LoadPngImage(kCaptionRightImage);
    ASSERT_TRUE(right);
    std::optional<ScreenImage> strip = PaintedStrip();
    ASSERT_TRUE(strip) << std::hex << ScreenPixel(20, 15);
    EXPECT_EQ(strip->At(kScreen.width - 92 + 5, 2), ImagePixel(right.get(), 5, 2));
    EXPECT_EQ(strip->At(700, 1), strip->At(900, 1));
}

// A server that takes connections and never answers them, until it goes.
class SilentServer {
public:
    SilentServer() {
        LoopbackListener listener = ListenOnLoopback();
        m_socket = listener.socket;
        m_port = listener.port;
    }
    ~SilentServer() { Close(); }
    int Port() const { return m_port; }
    // Resets the connections it holds: their loads fail at once.
    void Close() {
        if (m_socket >= 0) close(m_socket);
        m_socket = -1;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A game page whose answer waits until the test lets it go, and at the latest until the page
// goes: the server's end never waits for a held request.
class HeldGamePage {
public:
    explicit HeldGamePage(std::string body)
        : m_body(std::move(body)), m_server(0, [this](httplib::Server& server) {
              server.Get("/held-game", [this](const httplib::Request&, httplib::Response& response) {
                  std::unique_lock lock(m_mutex);
                  m_asked = true;
                  m_letGo.wait(lock, [this] { return m_free; });
                  response.set_content(m_body, "text/html");
              });
          }) {}
    ~HeldGamePage() { LetGo(); }
    HeldGamePage(const HeldGamePage&) = delete;
    HeldGamePage& operator=(const HeldGamePage&) = delete;

    std::string Url() const { return m_server.Url("/held-game"); }
    bool Asked() {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    void LetGo() {
        {
            std::lock_guard lock(m_mutex);
            m_free = true;
        }
        m_letGo.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    bool m_asked = false;
    bool m_free = false;
    std::string m_body;
    // Last, so that it stops first, once its request is let go.
    LocalServer m_server;
};

TEST_F(MainFrame, TheGamePageShowsWithItsDocumentThoughAPictureNeverComesAndSoDoesAnErrorPage) {
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    HeldGamePage held(R"(<!DOCTYPE html><html><body style="margin:0;background:#ff00ff">
<img src="http://127.0.0.1:)" +
                      std::to_string(silent.Port()) + R"(/picture.png"></body></html>)");
    OpenFrame(held.Url());
    ASSERT_TRUE(WaitUntil([&] { return held.Asked(); }, kDeadline));
    EXPECT_FALSE(frame->View()->Browser().IsVisible()) << "nothing of the page before it has a document";
    held.LetGo();
    EXPECT_TRUE(WaitUntil([&] { return frame->View()->Browser().IsVisible(); }, kDeadline));
    const Point middle{kWorkArea.width / 2, kWorkArea.height / 2};
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(middle.x, middle.y) == 0xFF00FF; }, kDeadline))
        << std::hex << ScreenPixel(middle.x, middle.y);

    // A game server that is gone: the engine's page that says so shows, not an empty frame.
    SilentServer gone;
    const std::string goneUrl = "http://127.0.0.1:" + std::to_string(gone.Port()) + "/play_gamecode";
    gone.Close();
    OpenFrame(goneUrl);
    EXPECT_TRUE(WaitUntil([&] { return frame->View()->Browser().IsVisible(); }, kDeadline));
}

// A game server that is down: the client's page says so in the game's place, and the game
// follows by itself once the server answers on the same address.
TEST_F(MainFrame, AGameServerThatIsDownShowsTheClientsPageUntilTheGameComesByItself) {
    const int port = LocalServer().Port();
    ASSERT_NE(port, 0);
    OpenFrame("http://127.0.0.1:" + std::to_string(port) + "/play_gamecode");
    const Point inView{20, kCaptionHeight + 20};
    EXPECT_TRUE(WaitUntil(
        [&] { return ScreenPixel(inView.x, inView.y) == own_pages::kUnreachableBackground; }, kDeadline))
        << std::hex << ScreenPixel(inView.x, inView.y);

    std::atomic<bool> loaded{false};
    LocalServer game(port, [&](httplib::Server& server) {
        server.set_keep_alive_timeout(1);
        server.Get("/play_gamecode", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"(<!DOCTYPE html><html><body style="margin:0;background:#ff00ff">
<script>addEventListener('load', () => fetch('/ready'));</script></body></html>)",
                                 "text/html");
        });
        server.Get("/ready", [&](const httplib::Request&, httplib::Response&) { loaded = true; });
    });
    ASSERT_EQ(game.Port(), port);
    EXPECT_TRUE(WaitUntil([&] { return loaded && ScreenPixel(inView.x, inView.y) == 0xFF00FF; }, kDeadline))
        << std::hex << ScreenPixel(inView.x, inView.y);
    frame.reset();
}

// A web process that dies (a crash, the memory limit, a kill) costs the player one reload, not
// the game; one that dies again soon after leaves the client's page with a button.
TEST_F(MainFrame, AGameWhoseWebProcessDiesComesBackOnceAndThenWaitsForThePlayer) {
    portal->AddPage("/canvas-game", "text/html", CanvasGamePage("/canvas-ready"));
    portal->AddPage("/canvas-ready", "text/plain", "");
    OpenFrame(portal->Url("/canvas-game"));
    auto started = [&] { return portal->CountRequests("/canvas-ready"); };
    ASSERT_TRUE(WaitUntil([&] { return started() == 1; }, kDeadline));

    ASSERT_TRUE(KillWebProcessesOf(getpid()));
    ASSERT_TRUE(WaitUntil([&] { return started() == 2; }, kDeadline)) << "the game did not come back";
    EXPECT_FALSE(frame->View()->Browser().ShowsOwnPage());

    ASSERT_TRUE(KillWebProcessesOf(getpid()));
    const Point inView{20, kCaptionHeight + 20};
    ASSERT_TRUE(WaitUntil(
        [&] {
            return frame->View()->Browser().ShowsOwnPage() &&
                   ScreenPixel(inView.x, inView.y) == own_pages::kUnreachableBackground;
        },
        kDeadline))
        << std::hex << ScreenPixel(inView.x, inView.y);
    EXPECT_EQ(started(), 2) << "reloaded in a loop";

    // The page's button is the player's way back.
    const Point button{kWorkArea.width / 2, kCaptionHeight + (kWorkArea.height - kCaptionHeight) / 2 +
                                                own_pages::kRetryBelowMiddle};
    ASSERT_TRUE(
        WaitUntil([&] { return ScreenPixel(button.x, button.y) == own_pages::kRetryFace; }, kDeadline));
    ASSERT_TRUE(ClickAt(button.x, button.y));
    EXPECT_TRUE(
        WaitUntil([&] { return started() == 3 && !frame->View()->Browser().ShowsOwnPage(); }, kDeadline));
}

// A game that sizes its canvas once, at its start, needs its size from its first line of script.
TEST_F(MainFrame, TheGamePageHasItsSizeFromItsFirstLineOfScript) {
    portal->AddPage("/sized-game", "text/html", SizeReportingPage("/size-probe"));
    portal->AddPage("/size-probe", "text/plain", "");
    OpenFrame(portal->Url("/sized-game"));
    std::string report;
    ASSERT_TRUE(WaitUntil([&] { return !(report = SizeReport(portal->Requests(), "/size-probe")).empty(); },
                          kDeadline));
    EXPECT_EQ(report, SameSizeThroughout(kWorkArea.width, kWorkArea.height - kCaptionHeight));
}

TEST_F(MainFrame, TheFramesOwnLookFillsTheAreaUnderTheStripWhileTheGameServerHoldsThePage) {
    SilentServer held;
    ASSERT_NE(held.Port(), 0);
    OpenFrame("http://127.0.0.1:" + std::to_string(held.Port()) + "/play_gamecode");
    CairoSurface left = LoadPngImage(kCaptionLeftImage);
    ASSERT_TRUE(left);
    const std::uint32_t leftPixel = ImagePixel(left.get(), 20, 15);
    std::optional<ScreenImage> shown = SettledImage(
        kWorkArea, [&](const ScreenImage& image) { return image.At(20, 15) == leftPixel; }, kDeadline);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(frame->View()->Browser().IsVisible()) << "the page is still held";
    int black = 0;
    for (int y = kCaptionHeight; y < kWorkArea.height; y += 5)
        for (int x = 0; x < kWorkArea.width; x += 5)
            black += shown->At(x, y) == 0x000000;
    EXPECT_EQ(black, 0);
    // The strip's jade, darker downwards.
    EXPECT_NE(shown->At(800, kCaptionHeight + 2), shown->At(800, kWorkArea.height - 2));
}

TEST_F(MainFrame, TheGamePageHasTheKeyboardOnceItShows) {
    ASSERT_TRUE(OpenKeyedGame("keyed-game"));
    // The game starts with Enter: no click into the page first.
    ASSERT_TRUE(Press("Return"));
    EXPECT_TRUE(
        WaitUntil([&] { return portal->CountRequests("/keyed-game-key?key=Enter") == 1; }, kDeadline));
}

TEST_F(MainFrame, CarriesTheClientsTitleAndIcon) {
    ProcessResult props = ChildProcess::Run(
        {"/usr/bin/xprop", "-id", std::to_string(frame->NativeWindow()), "_NET_WM_NAME"}, {}, 10s);
    EXPECT_NE(props.output.find("\"《砚屿》微端\""), std::string::npos) << props.output;
    // The icon resource, 256 pixels square, on the frame's window for a taskbar to read.
    // (xprop draws no picture of an icon that large, so its numbers are asked for.)
    ProcessResult icon = ChildProcess::Run({"/usr/bin/xprop", "-id", std::to_string(frame->NativeWindow()),
                                            "-f", "_NET_WM_ICON", "32c", "-len", "64", "_NET_WM_ICON"},
                                           {}, 10s);
    EXPECT_NE(icon.output.find("_NET_WM_ICON(CARDINAL) = 256, 256, "), std::string::npos) << icon.output;
}

TEST_F(MainFrame, DoubleClickOnTheStripRestoresAndMaximisesAgain) {
    Point p = StripPoint();
    ASSERT_TRUE(ClickAt(p.x, p.y, 2));
    ASSERT_TRUE(WaitForPlace(kRestored)) << Describe();
    EXPECT_EQ(VisibleButtons(), kRestoredButtons);
    p = StripPoint();
    ASSERT_TRUE(ClickAt(p.x, p.y, 2));
    ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
    EXPECT_EQ(VisibleButtons(), kMaximisedButtons);
}

TEST_F(MainFrame, TheStripDragsTheFrameOnlyWhenRestored) {
    // The press must reach the frame before the pointer moves: the window manager moves the
    // window once the frame has asked it to. It has handled what the frame asked after the
    // press once it answers a request sent after that, and the motions once it answers one
    // sent after them.
    auto drag = [](Point from, Point to) {
        MoveTo(from.x, from.y);
        Xdotool({"mousedown", "1"});
        EXPECT_TRUE(WindowManagerCaughtUp());
        for (int step = 1; step <= 3; ++step) {
            MoveTo(from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3);
            PumpEvents();
        }
        Xdotool({"mouseup", "1"});
        EXPECT_TRUE(WindowManagerCaughtUp());
    };
    Point p = StripPoint();
    drag(p, {p.x + 100, p.y + 80});
    EXPECT_EQ(Place(), kWorkArea) << Describe();

    ASSERT_TRUE(ClickButton(ID_FRAME_RESTORE));
    ASSERT_TRUE(WaitForPlace(kRestored)) << Describe();
    p = StripPoint();
    drag(p, {p.x + 100, p.y + 80});
    Rect moved{kRestored.x + 100, kRestored.y + 80, kRestored.width, kRestored.height};
    EXPECT_TRUE(WaitForPlace(moved)) << Describe();
}

TEST_F(MainFrame, FullScreenCoversTheWholeScreenAboveThePanelUntilF11) {
    struct Way {
        const char* name;
        std::function<bool()> enter;
        std::string leave;
    };
    const Way ways[] = {
        {"button, then F11", [&] { return ClickButton(ID_FRAME_FULLSCREEN); }, "F11"},
        {"F11, then F11", [&] { return Press("F11"); }, "F11"},
    };
    std::optional<ScreenImage> strip = PaintedStrip();
    ASSERT_TRUE(strip);
    const std::uint32_t stripPixel = strip->At(20, 15);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(way.enter());
        ASSERT_TRUE(WaitForPlace(kScreen)) << Describe();
        EXPECT_TRUE(frame->Logic().IsFullScreen());
        EXPECT_TRUE(VisibleButtons().empty());
        // No strip: the page reaches the top of the screen.
        EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(20, 15) != stripPixel; }, kDeadline));
        ASSERT_TRUE(Press(way.leave));
        ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
        EXPECT_FALSE(frame->Logic().IsFullScreen());
        EXPECT_EQ(VisibleButtons(), kMaximisedButtons);
    }
}

TEST_F(MainFrame, EscapeInFullScreenIsTheGamesAndF11StillLeaves) {
    ASSERT_TRUE(OpenKeyedGame("escape-game"));
    ASSERT_TRUE(Press("F11"));
    ASSERT_TRUE(WaitForPlace(kScreen)) << Describe();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Press("Escape"));
        // A key after it: once the page has that one, the frame has done all it would with Escape.
        ASSERT_TRUE(Press("a"));
        EXPECT_TRUE(WaitUntil(
            [&] {
                return portal->CountRequests("/escape-game-key?key=Escape") == round + 1 &&
                       portal->CountRequests("/escape-game-key?key=a") == round + 1;
            },
            kDeadline));
        EXPECT_TRUE(frame->Logic().IsFullScreen());
        EXPECT_EQ(Place(), kScreen) << Describe();
    }
    ASSERT_TRUE(Press("F11"));
    EXPECT_TRUE(WaitForPlace(kWorkArea)) << Describe();
}

TEST_F(MainFrame, HotkeysActOnlyWhileTheFrameIsActiveAndOtherwiseReachTheOtherProgram) {
    ForeignWindow other({1100, 500, 300, 200}, 0x2060a0);
    ASSERT_TRUE(other.Show() && other.Activate());
    ASSERT_TRUE(WaitUntil([&] { return !frame->IsActiveWindow(); }, kDeadline));
    for (const char* key : {"F10", "F5", "F11"}) {
        std::size_t before = other.Keys().size();
        ASSERT_TRUE(Press(key));
        EXPECT_TRUE(WaitUntil([&] { return other.Keys().size() == before + 1; }, kDeadline)) << key;
        EXPECT_EQ(other.Keys().back(), key);
    }
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(Place(), kWorkArea);
    EXPECT_EQ(portal->CountRequests(gamePath), 1);

    ASSERT_TRUE(BringToFront(*frame));
    std::size_t seen = other.Keys().size();
    ASSERT_TRUE(Press("F5"));
    EXPECT_TRUE(WaitUntil([&] { return portal->CountRequests(gamePath) == 2; }, kDeadline));
    // The boss key hides the frame; hidden, it has given the key back.
    ASSERT_TRUE(Press("F10"));
    ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
    EXPECT_TRUE(frame->View()->Browser().IsMuted());
    ASSERT_TRUE(other.Activate());
    ASSERT_TRUE(Press("F10"));
    EXPECT_TRUE(WaitUntil([&] { return other.Keys().size() == seen + 1; }, kDeadline));
    EXPECT_FALSE(Place());
}

TEST_F(MainFrame, F10AfterMinimiseAndATaskbarRestoreShowsAndRemaximises) {
    ASSERT_TRUE(ClickButton(ID_FRAME_MINIMIZE));
    ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
    EXPECT_TRUE(frame->Logic().IsMinimized());
    // What a taskbar does: the window manager brings it back.
    ASSERT_TRUE(Xdotool({"windowactivate", std::to_string(frame->NativeWindow())}));
    ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
    EXPECT_TRUE(frame->Logic().IsMinimized());
    ASSERT_TRUE(WaitUntil([&] { return frame->IsActiveWindow(); }, kDeadline));

    ASSERT_TRUE(Press("F10"));
    EXPECT_TRUE(WaitUntil([&] { return !frame->Logic().IsMinimized(); }, kDeadline));
    EXPECT_EQ(Place(), kWorkArea);
    EXPECT_TRUE(frame->IsWindowVisible());
    // Now the boss key hides it as usual.
    ASSERT_TRUE(Press("F10"));
    EXPECT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
}

TEST_F(MainFrame, ThePagesOwnFullScreenIsTheFramesAndLeavesWithIt) {
    portal->AddPage("/fullscreen-game", "text/html", R"(<!DOCTYPE html><html><body style="margin:0">
<button id="go" style="display:block;width:100vw;height:100vh">full screen</button>
<script>document.getElementById('go').addEventListener('click', () => document.documentElement.requestFullscreen());
document.addEventListener('fullscreenchange', () => fetch('/fs-probe?on=' + !!document.fullscreenElement));
requestAnimationFrame(() => requestAnimationFrame(() => fetch('/ready?page=fullscreen-game')));
</script></body></html>)");
    portal->AddPage("/fs-probe", "text/plain", "");
    frame->View()->Navigate(portal->Url("/fullscreen-game"));
    // Ready: its listeners are there and it has drawn a frame, so it is shown (the frame shows
    // a page once it has a document, and a page that is not shown draws none).
    ASSERT_TRUE(
        WaitUntil([&] { return portal->CountRequests("/ready?page=fullscreen-game") == 1; }, kDeadline));
    ASSERT_TRUE(frame->View()->Browser().IsVisible());
    const std::string on = "/fs-probe?on=true";
    for (const char* leave : {"Escape", "F11"}) {
        SCOPED_TRACE(leave);
        int before = portal->CountRequests(on);
        ASSERT_TRUE(ClickAt(800, 400));
        ASSERT_TRUE(WaitUntil([&] { return portal->CountRequests(on) == before + 1; }, kDeadline));
        ASSERT_TRUE(WaitForPlace(kScreen)) << Describe();
        EXPECT_TRUE(VisibleButtons().empty());
        int offBefore = portal->CountRequests("/fs-probe?on=false");
        ASSERT_TRUE(Press(leave));
        ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
        EXPECT_TRUE(WaitUntil([&] { return portal->CountRequests("/fs-probe?on=false") == offBefore + 1; },
                              kDeadline));
        EXPECT_EQ(VisibleButtons(), kMaximisedButtons);
    }
}

TEST_F(MainFrame, ClearingTheCacheCoversTheFrameUntilTheCleaningIsDone) {
    ASSERT_TRUE(ClickButton(ID_FRAME_CLEAR_CACHE));
    ASSERT_TRUE(
        WaitUntil([&] { return ViewableRect(frame->Overlay()->NativeWindow()) == kWorkArea; }, kDeadline));
    EXPECT_TRUE(WaitUntil([&] { return !ViewableRect(frame->Overlay()->NativeWindow()); }, kDeadline));
    EXPECT_EQ(Place(), kWorkArea);
}

TEST_F(MainFrame, ADeclinedAltF4InFullScreenLeavesFullScreenAndAnAcceptedOneEndsTheFrame) {
    ASSERT_TRUE(ClickButton(ID_FRAME_FULLSCREEN));
    ASSERT_TRUE(WaitForPlace(kScreen)) << Describe();
    AnswerNextBox no(kNo);
    ASSERT_TRUE(Press("alt+F4"));
    ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
    EXPECT_TRUE(frame->IsWindowVisible());

    ASSERT_TRUE(BringToFront(*frame));
    AnswerNextBox yes(kYes);
    ASSERT_TRUE(Press("alt+F4"));
    EXPECT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
}

// Our own client in the embedded mode, inside the frame: the frame is its host.
TEST_F(MainFrame, AnEmbeddedGameWindowInsideTheFrameFollowsItsLayoutRefreshAndClose) {
    const std::string embeddedGame = "/embedded-game";
    portal->AddPage(embeddedGame, "text/html", "<body style='margin:0;background:#c83'>embedded</body>");
    ChildProcess client({TOLVIN_EXE, "-frameWnd=" + std::to_string(frame->NativeWindow()),
                         "-gameurl=" + portal->Url(embeddedGame)});
    ASSERT_TRUE(client.Started());
    ASSERT_TRUE(WaitUntil([&] { return frame->Logic().GameWindow() != 0; }, kDeadline)) << client.Output();
    ASSERT_TRUE(WaitUntil([&] { return portal->CountRequests(embeddedGame) == 1; }, kDeadline));
    NativeWindowId game = frame->Logic().GameWindow();
    auto gamePlace = [&] { return ViewableRect(game); };
    Rect below{0, kCaptionHeight, kWorkArea.width, kWorkArea.height - kCaptionHeight};
    ASSERT_TRUE(WaitUntil([&] { return gamePlace() == below; }, kDeadline));

    ASSERT_TRUE(BringToFront(*frame));
    ASSERT_TRUE(Press("F11"));
    EXPECT_TRUE(WaitUntil([&] { return gamePlace() == kScreen; }, kDeadline));
    ASSERT_TRUE(Press("F11"));
    EXPECT_TRUE(WaitUntil([&] { return gamePlace() == below; }, kDeadline));

    ASSERT_TRUE(ClickButton(ID_FRAME_REFRESH));
    EXPECT_TRUE(WaitUntil([&] { return portal->CountRequests(embeddedGame) == 2; }, kDeadline));

    ASSERT_TRUE(BringToFront(*frame));
    AnswerNextBox yes(kYes);
    ASSERT_TRUE(Press("alt+F4"));
    ASSERT_TRUE(WaitUntil([&] { return !client.Running(); }, kDeadline)) << client.Output();
    EXPECT_EQ(client.WaitForExit(0ms), 0) << client.Output();
}

// The frame's icon in the tray, once the tray shows it; its centre on the screen.
std::optional<Point> TrayIconCentre() {
    std::vector<Rect> icons;
    if (!WaitUntil([&] { return (icons = EmbeddedTrayIcons()).size() == 1; }, kDeadline)) return std::nullopt;
    return Point{icons.front().x + icons.front().width / 2, icons.front().y + icons.front().height / 2};
}

std::optional<Rect> NewPopup(const std::vector<Rect>& before) {
    for (const Rect& popup : ViewablePopups())
        if (std::find(before.begin(), before.end(), popup) == before.end()) return popup;
    return std::nullopt;
}

// The frame's three keys as another program finds them: held while the frame is active,
// free otherwise.
bool HotkeysHeld() {
    return KeyGrabbed("F5") && KeyGrabbed("F10") && KeyGrabbed("F11");
}
bool HotkeysFree() {
    return !KeyGrabbed("F5") && !KeyGrabbed("F10") && !KeyGrabbed("F11");
}

TEST_F(MainFrame, TheBossKeyAndTheTrayIconTakeTurnsAndTheKeysFollowTheFrame) {
    std::optional<Point> icon = TrayIconCentre();
    ASSERT_TRUE(icon) << "no icon in the tray";
    ASSERT_TRUE(BringToFront(*frame, HotkeysHeld));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Press("F10"));
        ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
        EXPECT_TRUE(frame->View()->Browser().IsMuted());
        EXPECT_TRUE(WaitUntil(HotkeysFree, kDeadline));

        ASSERT_TRUE(ClickAt(icon->x, icon->y));
        ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
        EXPECT_TRUE(WaitUntil([&] { return frame->IsActiveWindow() && HotkeysHeld(); }, kDeadline));
        EXPECT_FALSE(frame->View()->Browser().IsMuted());
    }
    ASSERT_TRUE(Press("F11"));
    ASSERT_TRUE(WaitForPlace(kScreen)) << Describe();
    ASSERT_TRUE(Press("F11"));
    EXPECT_TRUE(WaitForPlace(kWorkArea)) << Describe();
}

TEST_F(MainFrame, TheTrayMenuOpensBesideThePointerAndShowsAHiddenFrameOnlyByItsFirstItem) {
    std::optional<Point> icon = TrayIconCentre();
    ASSERT_TRUE(icon) << "no icon in the tray";
    ASSERT_TRUE(BringToFront(*frame));
    ASSERT_TRUE(Press("F10"));
    ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
    const std::vector<Rect> noMenu = ViewablePopups();
    auto openMenu = [&] {
        std::optional<Rect> menu;
        if (MoveTo(icon->x, icon->y) && Xdotool({"click", "3"}))
            WaitUntil([&] { return (menu = NewPopup(noMenu)).has_value(); }, kDeadline);
        return menu;
    };

    std::optional<Rect> menu = openMenu();
    ASSERT_TRUE(menu);
    // At the pointer's height, its corner 130 pixels left of the pointer, slid back onto the
    // screen where it would stick out on the right.
    EXPECT_EQ(menu->x, std::min(icon->x - 130, kScreen.width - menu->width));
    EXPECT_EQ(menu->y, icon->y);
    ASSERT_TRUE(Press("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return !NewPopup(noMenu); }, kDeadline));
    // Whatever opening the menu asked of the window manager, it has been done by now.
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_FALSE(Place()) << Describe();
    EXPECT_TRUE(frame->View()->Browser().IsMuted());

    menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ClickAt(menu->x + menu->width / 2, menu->y + menu->height / 6));
    ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
    EXPECT_TRUE(WaitUntil([&] { return frame->IsActiveWindow() && HotkeysHeld(); }, kDeadline));
    EXPECT_FALSE(frame->View()->Browser().IsMuted());
    // The first item hides it again, as F10 does.
    menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ClickAt(menu->x + menu->width / 2, menu->y + menu->height / 6));
    EXPECT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
}

TEST_F(MainFrame, ExitFromTheTrayMenuTakesTheIconAwayAtOnce) {
    std::optional<Point> icon = TrayIconCentre();
    ASSERT_TRUE(icon) << "no icon in the tray";
    std::vector<Rect> before = ViewablePopups();
    ASSERT_TRUE(MoveTo(icon->x, icon->y) && Xdotool({"click", "3"}));
    std::optional<Rect> menu;
    ASSERT_TRUE(WaitUntil([&] { return (menu = NewPopup(before)).has_value(); }, kDeadline));
    AnswerNextBox yes(kYes);
    ASSERT_TRUE(ClickAt(menu->x + menu->width / 2, menu->y + menu->height * 5 / 6));
    ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
    EXPECT_TRUE(EmbeddedTrayIcons().empty());
}

// The icon's pixmap of `size` pixels from a StatusNotifier item's list, as ARGB bytes.
std::optional<std::vector<std::uint8_t>> PixmapOfSize(GVariant* pixmaps, int size) {
    GVariantIter iter;
    g_variant_iter_init(&iter, pixmaps);
    gint32 width = 0;
    gint32 height = 0;
    GVariant* bytes = nullptr;
    std::optional<std::vector<std::uint8_t>> found;
    while (g_variant_iter_next(&iter, "(ii@ay)", &width, &height, &bytes)) {
        gsize length = 0;
        const auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(bytes, &length, 1));
        if (width == size && height == size && !found) found.emplace(data, data + length);
        g_variant_unref(bytes);
    }
    return found;
}

TEST_F(MainFrame, OnAStatusNotifierPanelTheIconItsTipAndItsMenuBringTheGameBack) {
    StatusNotifierHost host;
    ASSERT_TRUE(host.Start());
    std::optional<StatusNotifierHost::Item> item = host.OnlyItem();
    ASSERT_TRUE(item) << "the frame's icon did not come to the panel";
    EXPECT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().empty(); }, kDeadline)) << "the icon shows twice";

    VariantHolder tip = host.Property(*item, "ToolTip");
    ASSERT_TRUE(tip);
    const char* tipTitle = "";
    g_variant_get(tip.get(), "(&sa(iiay)&s&s)", nullptr, nullptr, &tipTitle, nullptr);
    EXPECT_EQ(std::string(tipTitle), LoadResString(107));
    // The application icon at the panel's sizes: a 32-pixel one shows its middle as the icon does.
    VariantHolder pixmaps = host.Property(*item, "IconPixmap");
    ASSERT_TRUE(pixmaps);
    for (int size : {16, 22, 24, 32, 48}) {
        std::optional<std::vector<std::uint8_t>> pixmap = PixmapOfSize(pixmaps.get(), size);
        ASSERT_TRUE(pixmap) << size;
        EXPECT_EQ(pixmap->size(), static_cast<std::size_t>(size * size * 4)) << size;
    }
    GObjectHolder<GdkPixbuf> icon = DecodeIcon(273);
    ASSERT_TRUE(icon);
    GObjectHolder<GdkPixbuf> scaled(gdk_pixbuf_scale_simple(icon.get(), 32, 32, GDK_INTERP_HYPER));
    const guchar* middle = gdk_pixbuf_read_pixels(scaled.get()) +
                           16 * gdk_pixbuf_get_rowstride(scaled.get()) +
                           16 * gdk_pixbuf_get_n_channels(scaled.get());
    std::vector<std::uint8_t> pixmap = PixmapOfSize(pixmaps.get(), 32).value_or(std::vector<std::uint8_t>{});
    ASSERT_EQ(pixmap.size(), 32u * 32u * 4u);
    const std::uint8_t* argb = pixmap.data() + (16 * 32 + 16) * 4;
    EXPECT_EQ((std::vector<int>{argb[0], argb[1], argb[2], argb[3]}),
              (std::vector<int>{middle[3], middle[0], middle[1], middle[2]}));

    std::optional<std::vector<MenuItem>> menu = host.Menu(*item);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->size(), 3u);
    EXPECT_EQ((*menu)[0].id, 32775);
    EXPECT_EQ((*menu)[0].text, "隐藏/显示(F10)");
    EXPECT_EQ((*menu)[1].id, 32776);
    EXPECT_EQ((*menu)[1].text, "清理缓存");
    EXPECT_EQ((*menu)[2].id, 32777);
    EXPECT_EQ((*menu)[2].text, "退出");
    // A panel that draws no menu asks for the client's own, beside the pointer.
    const std::vector<Rect> noMenu = ViewablePopups();
    ASSERT_TRUE(MoveTo(800, 400));
    ASSERT_TRUE(host.ContextMenu(*item, 800, 400));
    std::optional<Rect> popup;
    ASSERT_TRUE(WaitUntil([&] { return (popup = NewPopup(noMenu)).has_value(); }, kDeadline));
    EXPECT_EQ(popup->x, 800 - 130);
    EXPECT_EQ(popup->y, 400);
    ASSERT_TRUE(Press("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return !NewPopup(noMenu); }, kDeadline));

    // The panel's click is the tray icon's: F10 and back, twice, and the keys follow.
    ASSERT_TRUE(BringToFront(*frame, HotkeysHeld));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Press("F10"));
        ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
        EXPECT_FALSE(frame->IsIconic()) << "hidden, not minimised, while a panel shows the icon";
        EXPECT_TRUE(frame->View()->Browser().IsMuted());
        ASSERT_TRUE(host.Activate(*item));
        ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
        EXPECT_TRUE(WaitUntil([&] { return frame->IsActiveWindow() && HotkeysHeld(); }, kDeadline));
        EXPECT_FALSE(frame->View()->Browser().IsMuted());
    }
    // The menu's first item hides and shows.
    ASSERT_TRUE(host.ClickMenuItem(*item, 32775));
    ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
    ASSERT_TRUE(host.ClickMenuItem(*item, 32775));
    ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
    EXPECT_FALSE(frame->View()->Browser().IsMuted());

    // Exit, confirmed: the item leaves the panel with the frame.
    AnswerNextBox yes(kYes);
    ASSERT_TRUE(host.ClickMenuItem(*item, 32777));
    ASSERT_TRUE(WaitUntil([&] { return !Place(); }, kDeadline));
    EXPECT_TRUE(WaitUntil([&] { return host.Items().empty(); }, kDeadline));
}

// Panels come and go under a running game; with none at all the boss key minimises, so that
// the taskbar brings the game back.
TEST_F(MainFrame, TheIconFollowsPanelsThatComeAndGoAndWithoutAnyTheBossKeyMinimises) {
    struct TrayBack {
        ~TrayBack() { EXPECT_TRUE(UiSession().StartTray()); }
    } trayBack;
    ASSERT_TRUE(TrayIconCentre()) << "no icon in the tray";
    StatusNotifierHost host;
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.OnlyItem());
    EXPECT_TRUE(WaitUntil([] { return EmbeddedTrayIcons().empty(); }, kDeadline));
    host.Stop();
    ASSERT_TRUE(TrayIconCentre()) << "the icon did not come back to the tray";

    ASSERT_TRUE(UiSession().StopTray());
    ASSERT_TRUE(BringToFront(*frame, HotkeysHeld));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Press("F10"));
        ASSERT_TRUE(WaitUntil([&] { return frame->IsIconic() && !Place(); }, kDeadline)) << Describe();
        EXPECT_TRUE(frame->View()->Browser().IsMuted());
        EXPECT_TRUE(WaitUntil(HotkeysFree, kDeadline));
        // What a taskbar does with a click on the frame's entry.
        ASSERT_TRUE(Xdotool({"windowactivate", std::to_string(frame->NativeWindow())}));
        ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
        EXPECT_TRUE(WaitUntil([&] { return frame->IsActiveWindow() && HotkeysHeld(); }, kDeadline));
        EXPECT_FALSE(frame->View()->Browser().IsMuted());
    }

    // Minimised by the boss key, then a panel comes: its click brings the game back.
    ASSERT_TRUE(Press("F10"));
    ASSERT_TRUE(WaitUntil([&] { return frame->IsIconic() && !Place(); }, kDeadline)) << Describe();
    ASSERT_TRUE(host.Start());
    std::optional<StatusNotifierHost::Item> item = host.OnlyItem();
    ASSERT_TRUE(item);
    ASSERT_TRUE(host.Activate(*item));
    ASSERT_TRUE(WaitForPlace(kWorkArea)) << Describe();
    EXPECT_FALSE(frame->View()->Browser().IsMuted());
}

}  // namespace
