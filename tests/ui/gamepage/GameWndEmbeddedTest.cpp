#include <gtest/gtest.h>

// Xlib's macros clash with gtest's names, so it comes after.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DemoPortal.h"
#include "support/CanvasGame.h"
#include "support/ChildProcess.h"
#include "support/ScreenPixels.h"
#include "support/SizeReport.h"
#include "support/Wait.h"
#include "support/WebProcesses.h"
#include "uikit/OwnPages.h"

namespace {

using namespace std::chrono_literals;

constexpr long kClose = 16;
constexpr long kAttach = 3025;
constexpr long kRefresh = 3026;
constexpr long kLayout = 3027;
constexpr auto kStartDeadline = 30s;
constexpr auto kActDeadline = 10s;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
    Window parent = 0;
    bool operator==(const Geometry&) const = default;
};

void PrintTo(const Geometry& g, std::ostream* out) {
    *out << g.x << "," << g.y << " " << g.width << "x" << g.height << (g.mapped ? " mapped" : " unmapped")
         << " in " << g.parent;
}

// Pages that report what they see to the server, and that they are ready once their
// listeners are there: a click or a key before that would be lost.
constexpr const char* kKeyPage = R"(<!DOCTYPE html><html><body style="margin:0">
<textarea id="t" style="width:100vw;height:100vh;border:0"></textarea>
<script>
document.addEventListener('keydown', e => fetch('/probe/key?k=' + e.key));
fetch('/probe/ready?page=keys');
</script></body></html>)";

const char* kFullScreenPage = R"(<!DOCTYPE html><html><body style="margin:0">
<button id="go" style="display:block;width:100vw;height:100vh">full screen</button>
<script>
document.getElementById('go').addEventListener('click', () => document.getElementById('go').requestFullscreen());
document.addEventListener('fullscreenchange', () => fetch('/probe/fullscreen?on=' + !!document.fullscreenElement));
fetch('/probe/ready?page=fullscreen');
</script></body></html>)";

// The host side of the protocol, written from the wire format alone: a plain X
// window of a connection of its own, as another program would make it.
class EmbeddedGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        portal = new DemoPortal(TOLVIN_DEMO_SITE);
        ASSERT_TRUE(portal->Start());
        portal->AddPage("/keys", "text/html", kKeyPage);
        portal->AddPage("/probe/key", "text/plain", "");
        portal->AddPage("/fullscreen", "text/html", kFullScreenPage);
        portal->AddPage("/probe/fullscreen", "text/plain", "");
        portal->AddPage("/probe/ready", "text/plain", "");
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
        if (sharedDisplay != nullptr) XCloseDisplay(sharedDisplay);
        sharedDisplay = nullptr;
    }
    void TearDown() override {
        client.reset();
        if (display == nullptr) return;
        if (display != sharedDisplay) {
            XCloseDisplay(display);
        } else {
            if (host != 0) XDestroyWindow(display, host);
            XSync(display, False);
        }
    }

    // Hosts live on one connection for all tests: a new connection may get the ids
    // of a closed one, and the window manager, not yet done with the old window,
    // would then treat the new one as the old.
    void StartHost(int width, int height, bool connectionOfItsOwn = false) {
        if (sharedDisplay == nullptr) sharedDisplay = XOpenDisplay(nullptr);
        display = connectionOfItsOwn ? XOpenDisplay(nullptr) : sharedDisplay;
        ASSERT_NE(display, nullptr);
        type = XInternAtom(display, "TOLVIN_WINDOW_MESSAGE", False);
        host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0x1d1e22);
        XMapWindow(display, host);
        XSync(display, False);
    }

    void StartClient(const std::string& url) {
        client = std::make_unique<ChildProcess>(
            std::vector<std::string>{TOLVIN_EXE, "-frameWnd=" + std::to_string(host), "-gameurl=" + url});
        ASSERT_TRUE(client->Started());
    }

    // Reads the host's events; an announcement names the game window.
    void Pump() {
        while (display != nullptr && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == type &&
                event.xclient.format == 32 && event.xclient.window == host &&
                event.xclient.data.l[0] == kAttach) {
                game = static_cast<Window>(event.xclient.data.l[1]);
                ++announcements;
            }
        }
    }
    // Waits as every test waits, reading what the host gets meanwhile.
    bool HostWaits(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
        return WaitUntil(
            [&] {
                Pump();
                return condition();
            },
            deadline);
    }

    void StartEmbedded(int width, int height, const std::string& url, bool connectionOfItsOwn = false) {
        StartHost(width, height, connectionOfItsOwn);
        StartClient(url);
        ASSERT_TRUE(HostWaits([&] { return game != 0; }, kStartDeadline)) << "no announcement\n"
                                                                          << client->Output();
    }

    void Send(Window to, long message, long wParam, Window windowField = 0, int format = 32) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = windowField != 0 ? windowField : to;
        event.xclient.message_type = type;
        event.xclient.format = format;
        event.xclient.data.l[0] = message;
        event.xclient.data.l[1] = wParam;
        XSendEvent(display, to, False, NoEventMask, &event);
        XFlush(display);
    }

    // Closes the game window as its host does; the client's exit code once it has ended.
    std::optional<int> Close() {
        Send(game, kClose, 0);
        return client->WaitForExit(kActDeadline);
    }

    Geometry GameGeometry() {
        Geometry g;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, game, &attributes) == 0) return g;
        g = Geometry{attributes.x,
                     attributes.y,
                     attributes.width,
                     attributes.height,
                     attributes.map_state != IsUnmapped,
                     0};
        Window root = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, game, &root, &g.parent, &children, &count) != 0 && children != nullptr)
            XFree(children);
        return g;
    }

    // Whether the keyboard focus is on the game window or inside it.
    bool HasKeyboard() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        for (Window w = focus; w != 0 && w != PointerRoot;) {
            if (w == game) return true;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display, w, &root, &parent, &children, &count) == 0) return false;
            if (children != nullptr) XFree(children);
            if (parent == root) return false;
            w = parent;
        }
        return false;
    }

    bool GeometryBecomes(const Geometry& expected) {
        return HostWaits([&] { return GameGeometry() == expected; }, kActDeadline);
    }

    Geometry BelowBand(int width, int height) {
        return Geometry{0, 30, width, std::max(height - 30, 1), true, host};
    }
    Geometry Whole(int width, int height) { return Geometry{0, 0, width, height, true, host}; }

    static DemoPortal* portal;
    static Display* sharedDisplay;
    Display* display = nullptr;
    Atom type = 0;
    Window host = 0;
    Window game = 0;
    int announcements = 0;
    std::unique_ptr<ChildProcess> client;
};

DemoPortal* EmbeddedGame::portal = nullptr;
Display* EmbeddedGame::sharedDisplay = nullptr;

std::string GameUrl() {
    return "/play_gamecode?server=1&gamecode=tolvin";
}

struct HostSize {
    int width;
    int height;
};

void PrintTo(const HostSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class EmbeddedPlacement : public EmbeddedGame, public ::testing::WithParamInterface<HostSize> {};

TEST_P(EmbeddedPlacement, SitsBelowTheBandAtTheHostsSizeAndLoadsTheGame) {
    auto [width, height] = GetParam();
    int scripts = portal->CountRequests("/game/game.js");
    StartEmbedded(width, height, portal->Url(GameUrl()));
    EXPECT_TRUE(GeometryBecomes(BelowBand(width, height))) << ::testing::PrintToString(GameGeometry());
    EXPECT_TRUE(HostWaits([&] { return portal->CountRequests("/game/game.js") > scripts; }, kStartDeadline));
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(client->Running());
}

// A game that sizes its canvas once, at its start, needs its size from its first line of script.
TEST_F(EmbeddedGame, TheGamePageHasItsSizeFromItsFirstLineOfScript) {
    portal->AddPage("/sized-embedded", "text/html", SizeReportingPage("/embedded-size"));
    portal->AddPage("/embedded-size", "text/plain", "");
    StartEmbedded(900, 640, portal->Url("/sized-embedded"));
    std::string report;
    ASSERT_TRUE(
        HostWaits([&] { return !(report = SizeReport(portal->Requests(), "/embedded-size")).empty(); },
                  kStartDeadline));
    EXPECT_EQ(report, SameSizeThroughout(900, 640 - 30));
}

// The embedded game's web process dies: the page comes back once by itself, and a second
// death soon after leaves the client's page in the game window, the client still running.
TEST_F(EmbeddedGame, AGameWhoseWebProcessDiesComesBackOnceAndThenWaitsForThePlayer) {
    portal->AddPage("/canvas-embedded", "text/html", CanvasGamePage("/canvas-embedded-ready"));
    portal->AddPage("/canvas-embedded-ready", "text/plain", "");
    StartEmbedded(900, 640, portal->Url("/canvas-embedded"));
    auto started = [&] { return portal->CountRequests("/canvas-embedded-ready"); };
    ASSERT_TRUE(HostWaits([&] { return started() == 1; }, kStartDeadline)) << client->Output();

    ASSERT_TRUE(KillWebProcessesOf(client->Pid()));
    ASSERT_TRUE(HostWaits([&] { return started() == 2; }, kStartDeadline)) << client->Output();

    ASSERT_TRUE(KillWebProcessesOf(client->Pid()));
    ASSERT_TRUE(HostWaits(
        [&] {
            std::optional<Rect> place = ViewableRect(game);
            return place && ScreenPixel(place->x + 20, place->y + 20) == own_pages::kUnreachableBackground;
        },
        kStartDeadline));
    EXPECT_EQ(started(), 2) << "reloaded in a loop";
    EXPECT_TRUE(client->Running());
}

// The last one is lower than the band: the game window keeps the smallest size an
// X window can have instead of failing.
INSTANTIATE_TEST_SUITE_P(Hosts, EmbeddedPlacement,
                         ::testing::Values(HostSize{800, 600}, HostSize{1234, 777}, HostSize{320, 20}),
                         [](const ::testing::TestParamInfo<HostSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct LayoutCase {
    const char* name;
    bool hideFirst;
    std::vector<long> layouts;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class EmbeddedLayout : public EmbeddedGame, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EmbeddedLayout, FollowsTheHostAndShowsAHiddenWindow) {
    StartEmbedded(900, 640, "about:blank");
    ASSERT_TRUE(GeometryBecomes(BelowBand(900, 640)));
    if (GetParam().hideFirst) {
        XUnmapWindow(display, game);
        ASSERT_TRUE(HostWaits([&] { return !GameGeometry().mapped; }, kActDeadline));
    }
    for (long layout : GetParam().layouts)
        Send(game, kLayout, layout);
    long last = GetParam().layouts.back();
    EXPECT_TRUE(GeometryBecomes(last == 0 ? BelowBand(900, 640) : Whole(900, 640)))
        << ::testing::PrintToString(GameGeometry());
}

INSTANTIATE_TEST_SUITE_P(Layouts, EmbeddedLayout,
                         ::testing::Values(LayoutCase{"Whole", false, {1}},
                                           LayoutCase{"BackBelowBand", false, {1, 0}},
                                           LayoutCase{"HiddenShownWhole", true, {1}},
                                           LayoutCase{"HiddenShownBelowBand", true, {0}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(EmbeddedGame, LayoutTakesTheHostsNewSize) {
    StartEmbedded(700, 500, "about:blank");
    ASSERT_TRUE(GeometryBecomes(BelowBand(700, 500)));
    // A real host tells its game window once its own size has changed; the window
    // manager decides when that is.
    XResizeWindow(display, host, 1000, 720);
    ASSERT_TRUE(HostWaits(
        [&] {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, host, &attributes) != 0 && attributes.width == 1000 &&
                   attributes.height == 720;
        },
        kActDeadline));
    Send(game, kLayout, 0);
    EXPECT_TRUE(GeometryBecomes(BelowBand(1000, 720))) << ::testing::PrintToString(GameGeometry());
}

class EmbeddedRefresh : public EmbeddedGame, public ::testing::WithParamInterface<bool> {};

// Early, as soon as the server has answered the first request (the page is then
// often not yet shown), or once the game runs.
TEST_P(EmbeddedRefresh, LoadsTheGamePageAgain) {
    bool afterLoad = GetParam();
    std::string url = GameUrl() + (afterLoad ? "&refresh=late" : "&refresh=early");
    int scripts = portal->CountRequests("/game/game.js");
    StartEmbedded(800, 600, portal->Url(url));
    ASSERT_TRUE(HostWaits([&] { return portal->CountRequests(url) == 1; }, kStartDeadline));
    if (afterLoad) {
        ASSERT_TRUE(
            HostWaits([&] { return portal->CountRequests("/game/game.js") > scripts; }, kStartDeadline));
    }
    Send(game, kRefresh, 0);
    EXPECT_TRUE(HostWaits([&] { return portal->CountRequests(url) == 2; }, kActDeadline))
        << portal->CountRequests(url) << " requests";
}

INSTANTIATE_TEST_SUITE_P(Times, EmbeddedRefresh, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterLoad" : "DuringFirstLoad";
                         });

// Messages naming another window, of another format or meant for the host change
// nothing; a genuine refresh sent after them shows they have all been read.
TEST_F(EmbeddedGame, IgnoresMessagesThatAreNotItsHostsToIt) {
    std::string url = GameUrl() + "&ignore=1";
    StartEmbedded(800, 600, portal->Url(url));
    ASSERT_TRUE(GeometryBecomes(BelowBand(800, 600)));
    ASSERT_TRUE(HostWaits([&] { return portal->CountRequests(url) == 1; }, kStartDeadline));
    Send(game, kLayout, 1, host);
    Send(game, kLayout, 1, game, 16);
    Send(game, kClose, 0, host);
    Send(game, kAttach, static_cast<long>(game));
    Send(game, kRefresh, 0);
    ASSERT_TRUE(HostWaits([&] { return portal->CountRequests(url) == 2; }, kActDeadline));
    EXPECT_EQ(GameGeometry(), BelowBand(800, 600));
    EXPECT_TRUE(client->Running());
}

TEST_F(EmbeddedGame, CloseEndsTheProcessWithExitCodeZero) {
    StartEmbedded(800, 600, portal->Url(GameUrl()));
    EXPECT_EQ(Close(), std::optional<int>(0)) << client->Output();
}

// A start with nothing wrong says nothing, from the host's handle to the close: no
// warning of ours or of a library on standard error or output.
TEST_F(EmbeddedGame, AStartWithNothingWrongPrintsNothing) {
    int scripts = portal->CountRequests("/game/game.js");
    StartEmbedded(800, 600, portal->Url(GameUrl()));
    ASSERT_TRUE(GeometryBecomes(BelowBand(800, 600)));
    ASSERT_TRUE(HostWaits([&] { return portal->CountRequests("/game/game.js") > scripts; }, kStartDeadline));
    EXPECT_EQ(Close(), std::optional<int>(0));
    EXPECT_EQ(client->Output(), "");
}

TEST_F(EmbeddedGame, EnterAndEscapeReachThePageAfterAClick) {
    StartEmbedded(800, 600, portal->Url("/keys"));
    ASSERT_TRUE(GeometryBecomes(BelowBand(800, 600)));
    ASSERT_TRUE(
        HostWaits([&] { return portal->CountRequests("/probe/ready?page=keys") == 1; }, kStartDeadline));
    // The page is in a foreign window: no window manager gives it the keyboard,
    // the click has to.
    ProcessResult clicked = ChildProcess::Run(
        {"/usr/bin/xdotool", "mousemove", "--window", std::to_string(game), "100", "100", "click", "1"});
    ASSERT_EQ(clicked.exitCode, 0) << clicked.output;
    ASSERT_TRUE(HostWaits([&] { return HasKeyboard(); }, kActDeadline));
    ProcessResult typed = ChildProcess::Run({"/usr/bin/xdotool", "key", "Return", "Escape", "a"});
    ASSERT_EQ(typed.exitCode, 0) << typed.output;
    EXPECT_TRUE(HostWaits([&] { return portal->CountRequests("/probe/key?k=a") == 1; }, kActDeadline));
    EXPECT_EQ(portal->CountRequests("/probe/key?k=Enter"), 1);
    EXPECT_EQ(portal->CountRequests("/probe/key?k=Escape"), 1);
    EXPECT_TRUE(client->Running());
    EXPECT_TRUE(GameGeometry().mapped);
}

// The page goes full screen inside the game window, which keeps its place in the
// host; closing the window in that state still ends the process cleanly.
TEST_F(EmbeddedGame, FullScreenOfThePageStaysInsideTheHost) {
    StartEmbedded(800, 600, portal->Url("/fullscreen"));
    ASSERT_TRUE(GeometryBecomes(BelowBand(800, 600)));
    ASSERT_TRUE(HostWaits([&] { return portal->CountRequests("/probe/ready?page=fullscreen") == 1; },
                          kStartDeadline));
    ProcessResult clicked = ChildProcess::Run(
        {"/usr/bin/xdotool", "mousemove", "--window", std::to_string(game), "300", "300", "click", "1"});
    ASSERT_EQ(clicked.exitCode, 0) << clicked.output;
    ASSERT_TRUE(
        HostWaits([&] { return portal->CountRequests("/probe/fullscreen?on=true") == 1; }, kActDeadline));
    EXPECT_EQ(GameGeometry(), BelowBand(800, 600));
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(display, host, &attributes), 0);
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);

    EXPECT_EQ(Close(), std::optional<int>(0)) << client->Output();
}

struct HostEnd {
    const char* name;
    bool closeConnection;
    bool layoutJustBefore;  // the game window is busy with the host as it goes
};

void PrintTo(const HostEnd& end, std::ostream* out) {
    *out << end.name;
}

class HostGone : public EmbeddedGame, public ::testing::WithParamInterface<HostEnd> {};

// The server tells the watchdog at once, and the process ends with exit code 0 and
// without a word; the X errors about the vanished windows must not end it first. Its web
// process goes with it, not after it: left to end by itself, it would tear its graphics
// down under the frames of a page that had just begun to draw. How long the end took is
// printed, not judged: a loaded machine stretches it.
TEST_P(HostGone, EndsTheClientOnItsOwnWithZero) {
    AdoptOrphans();
    int scripts = portal->CountRequests("/game/game.js");
    StartEmbedded(800, 600, portal->Url(GameUrl()), GetParam().closeConnection);
    ASSERT_TRUE(HostWaits([&] { return portal->CountRequests("/game/game.js") > scripts; }, kStartDeadline));
    const std::vector<pid_t> pages = WebProcessesOf(client->Pid());
    ASSERT_FALSE(pages.empty());
    if (GetParam().layoutJustBefore) Send(game, kLayout, 1);
    auto start = std::chrono::steady_clock::now();
    if (GetParam().closeConnection) {
        XCloseDisplay(display);
        display = nullptr;
    } else {
        XDestroyWindow(display, host);
        XSync(display, False);
        host = 0;
    }
    std::optional<int> code = client->WaitForExit(kActDeadline);
    auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("client gone %lld ms after its host\n", static_cast<long long>(took.count()));
    ASSERT_TRUE(code.has_value()) << "still running " << kActDeadline.count() << " s after its host";
    EXPECT_EQ(*code, 0) << client->Output();
    for (pid_t page : pages)
        EXPECT_TRUE(EndedWithItsClient(page, kActDeadline)) << "web process " << page << "\n"
                                                            << client->Output();
    // Nothing went wrong, so nothing is said.
    EXPECT_EQ(client->Output(), "");
}

INSTANTIATE_TEST_SUITE_P(Ends, HostGone,
                         ::testing::Values(HostEnd{"WindowDestroyed", false, false},
                                           HostEnd{"ProgramGone", true, false},
                                           HostEnd{"GoneDuringALayout", false, true}),
                         [](const ::testing::TestParamInfo<HostEnd>& info) { return info.param.name; });

// A window id that no longer names a window: a message, an error code, no window.
TEST_F(EmbeddedGame, AHandleThatNamesNoWindowEndsWithAMessage) {
    StartHost(200, 200);
    Window gone = host;
    XDestroyWindow(display, gone);
    XSync(display, False);
    host = 0;
    std::string url = GameUrl() + "&nowindow=1";
    ProcessResult r =
        ChildProcess::Run({TOLVIN_EXE, "-frameWnd=" + std::to_string(gone), "-gameurl=" + portal->Url(url)});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_EQ(r.output.rfind("tolvin: ", 0), 0u) << r.output;
    EXPECT_EQ(portal->CountRequests(url), 0) << "the game page was requested";
}

}  // namespace
