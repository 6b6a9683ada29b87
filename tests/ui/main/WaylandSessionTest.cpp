#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPortal.h"
#include "support/ChildProcess.h"
#include "support/ScreenPixels.h"
#include "support/StatusNotifierHost.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/WestonSession.h"
#include "support/XHolders.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"
#include "uikit/MessageBoxLayout.h"

// The client in a Wayland session, through Xwayland: from the login page to the game in the
// frame, full screen in and out, the boss key, and the exit. weston's own X window
// manager is the one Xwayland has there; its quirks, and what they cost, are in the README
// ("In a Wayland session").

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 40s;
const std::string kLoginPath = "/wayland/login/";
const std::string kGamePath = "/play_gamecode?server=1&gamecode=tolvin";
// The game page's jade (its buttons, the inkstone): the page has drawn once it shows.
constexpr std::uint32_t kJade = 0x3F9E82;

// The demo portal's login page, which submits its form by itself once loaded: weston puts the
// window of the login page where it likes, below the login shell, where no click reaches it.
std::string SelfSubmittingLoginPage() {
    std::string page = ReadTextFile(std::string(TOLVIN_DEMO_SITE) + "/client/gamecode/tolvin/index.html");
    const std::string script =
        "<script>addEventListener('load', () => fetch('/ready?page=login').then(() => "
        "document.getElementById('login').submit()));</script>\n";
    page.insert(page.rfind("</body>"), script);
    return page;
}

// A picture read from an X server: its size and its pixels (0xRRGGBB), row after row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

// The pixels of `window`, read from the window itself: Xwayland without a root window of its
// own has no screen to read them from.
Picture WindowPicture(Display* display, unsigned long window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return {};
    ImageHolder image(
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
    if (image == nullptr) return {};
    Picture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image.get(), x, y)) & 0xFFFFFF);
    return picture;
}

// The names in a window's _NET_WM_STATE, as weston's window manager keeps it.
std::vector<std::string> WindowStates(Display* display, unsigned long window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> states;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False,
                           XA_ATOM, &type, &format, &count, &after, &data) != Success)
        return states;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && format == 32; ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        if (name != nullptr) states.emplace_back(name);
        XFree(name);
    }
    if (data != nullptr) XFree(data);
    return states;
}

bool Has(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

class WaylandSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The client finds the test's panel on this bus.
        ASSERT_TRUE(UiSession().StartSessionBus());
        weston = new WestonSession;
        const std::string failure = weston->Start();
        ASSERT_EQ(failure, "") << "no Wayland session";
        portal = new DemoPortal(TOLVIN_DEMO_SITE);
        ASSERT_TRUE(portal->Start());
        portal->AddPage(kLoginPath, "text/html", SelfSubmittingLoginPage());
        portal->AddPage("/ready", "text/plain", "");
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
        delete weston;
        weston = nullptr;
    }

    void SetUp() override {
        // A window that went between two requests is no fault of the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        display.reset(XOpenDisplay(nullptr));
        ASSERT_NE(display, nullptr);
    }
    // The client first: weston and its Xwayland go after every test program's window.
    void TearDown() override {
        client.reset();
        display.reset();
    }

    // The client's viewable window of `size`; a width alone when `height` is 0.
    std::optional<std::pair<unsigned long, Rect>> ClientWindow(int width, int height = 0) const {
        ProcessResult found = ChildProcess::Run(
            {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(client->Pid())}, {}, 5s);
        std::istringstream ids(found.output);
        for (unsigned long id = 0; ids >> id;) {
            std::optional<Rect> place = ViewableRect(display.get(), id);
            if (place && place->width == width && (height == 0 || place->height == height))
                return std::make_pair(id, *place);
        }
        return std::nullopt;
    }

    // Maximised by weston, over its whole output (the session has no panel), and not full screen.
    bool Maximised() const {
        const std::vector<std::string> states = WindowStates(display.get(), frame);
        return ViewableRect(display.get(), frame) == Rect{0, 0, weston->Width(), weston->Height()} &&
               Has(states, "_NET_WM_STATE_MAXIMIZED_VERT") && Has(states, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
               !Has(states, "_NET_WM_STATE_FULLSCREEN");
    }
    bool FullScreen() const {
        return ViewableRect(display.get(), frame) == Rect{0, 0, weston->Width(), weston->Height()} &&
               Has(WindowStates(display.get(), frame), "_NET_WM_STATE_FULLSCREEN");
    }
    // The frame holds its keys while weston has made it the active window.
    bool HoldsItsKeys() const { return KeyGrabbed("F5") && KeyGrabbed("F10") && KeyGrabbed("F11"); }
    bool HoldsNoKey() const { return !KeyGrabbed("F5") && !KeyGrabbed("F10") && !KeyGrabbed("F11"); }
    // The X server's input focus is in the frame (on it or on a window inside it).
    bool HasTheFocus() const {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display.get(), &focus, &revert);
        while (focus > PointerRoot && focus != frame) {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display.get(), focus, &root, &parent, &children, &count)) return false;
            if (children != nullptr) XFree(children);
            focus = parent == root ? 0 : parent;
        }
        return focus == frame;
    }

    // The frame's picture once painting is over: two reads in a row are the same, and the
    // game page shows in it.
    bool PaintedGame() const {
        Picture previous;
        return WaitUntil(
            [&] {
                Picture now = WindowPicture(display.get(), frame);
                const bool settled =
                    !now.pixels.empty() && now == previous &&
                    std::find(now.pixels.begin(), now.pixels.end(), kJade) != now.pixels.end();
                previous = std::move(now);
                return settled;
            },
            kDeadline);
    }

    // Starts the client; true once the login has led to the game, painted in the frame that
    // weston has maximised and made the active window.
    bool StartAndLogIn() {
        client = std::make_unique<ChildProcess>(
            std::vector<std::string>{TOLVIN_EXE},
            std::vector<std::string>{"TOLVIN_LOGIN_URL=" + portal->Url(kLoginPath)});
        const int logins = portal->CountRequests("/ready?page=login");
        const int games = portal->CountRequests(kGamePath);
        stage = "the login page did not load";
        if (!WaitUntil([&] { return portal->CountRequests("/ready?page=login") > logins; }, kDeadline))
            return false;
        stage = "the login did not lead to the game";
        if (!WaitUntil([&] { return portal->CountRequests(kGamePath) > games; }, kDeadline)) return false;
        stage = "no frame";
        std::optional<std::pair<unsigned long, Rect>> wide;
        if (!WaitUntil([&] { return (wide = ClientWindow(weston->Width())).has_value(); }, kDeadline))
            return false;
        frame = wide->first;
        stage = "the frame was not maximised";
        if (!WaitUntil([&] { return Maximised(); }, kDeadline)) return false;
        stage = "the game page did not show in the frame";
        if (!PaintedGame()) return false;
        stage = "the frame never became the active window";
        return WaitUntil([&] { return HoldsItsKeys(); }, kDeadline);
    }

    static WestonSession* weston;
    static DemoPortal* portal;
    DisplayHolder display;
    std::unique_ptr<ChildProcess> client;
    unsigned long frame = 0;
    // How far StartAndLogIn got.
    std::string stage;
};

WestonSession* WaylandSession::weston = nullptr;
DemoPortal* WaylandSession::portal = nullptr;

TEST_F(WaylandSession, F11GoesInAndOutOfFullScreenAndAltF4AsksBeforeTheClientEnds) {
    ASSERT_TRUE(StartAndLogIn()) << stage << "\n" << client->Output();
    ASSERT_TRUE(weston->PressKeys({"F11"}));
    EXPECT_TRUE(WaitUntil([&] { return FullScreen(); }, kDeadline)) << "F11 did not enter full screen";
    ASSERT_TRUE(weston->PressKeys({"F11"}));
    EXPECT_TRUE(WaitUntil([&] { return Maximised() && HoldsItsKeys(); }, kDeadline))
        << "F11 did not leave full screen";

    // On Xwayland itself: the window manager of the test's X server, which shows weston's
    // output, takes Alt+F4 there for itself and would close weston.
    ASSERT_TRUE(PressKeys({"alt+F4"}));
    ASSERT_TRUE(WaitUntil(
        [&] { return ClientWindow(message_box::kSize.width, message_box::kSize.height).has_value(); },
        kDeadline))
        << "Alt+F4 showed no confirmation box";
    // OK by the keyboard: Xwayland's idea of where weston put the box may be out of date, so a
    // click could miss it. The close button has the focus first, OK is next.
    ASSERT_TRUE(weston->PressKeys({"Tab", "space"}));
    EXPECT_EQ(client->WaitForExit(kDeadline), 0) << client->Output();
}

// weston has no tray of its own; the desktops of Wayland sessions show StatusNotifier icons,
// whose click brings the hidden frame back. Players go round more than once.
TEST_F(WaylandSession, F10HidesTheFrameAndThePanelsIconBringsItBack) {
    StatusNotifierHost panel;
    ASSERT_TRUE(panel.Start());
    ASSERT_TRUE(StartAndLogIn()) << stage << "\n" << client->Output();
    std::optional<StatusNotifierHost::Item> icon = panel.OnlyItem();
    ASSERT_TRUE(icon) << "the frame's icon did not come to the panel";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(weston->PressKeys({"F10"}));
        ASSERT_TRUE(WaitUntil([&] { return !ViewableRect(display.get(), frame) && HoldsNoKey(); }, kDeadline))
            << "F10 did not hide the frame";
        ASSERT_TRUE(panel.Activate(*icon));
        ASSERT_TRUE(WaitUntil([&] { return Maximised(); }, kDeadline))
            << "the panel's icon did not bring the frame back";
        // Whether the compositor gives the focus to a window a program shows again is its own
        // choice; once it has, the keys are the frame's, and the next round can start.
        if (!WaitUntil([&] { return HasTheFocus(); }, kDeadline)) return;
        ASSERT_TRUE(WaitUntil([&] { return HoldsItsKeys(); }, kDeadline))
            << "the frame has the focus but not its keys";
    }
}

}  // namespace
