#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LoginPages.h"
#include "login/WebBrowserBase.h"
#include "platform/system/Toolkit.h"
#include "support/PageWindow.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/StandInBrowser.h"
#include "support/ToolkitWindows.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/WebProcesses.h"
#include "support/XInput.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 20s;
constexpr Point kHostAt{40, 40};
constexpr Size kHostSize{800, 600};
constexpr std::uint32_t kHostColour = 0x3366CC;
constexpr std::uint32_t kPageColour = 0x2E8B57;

// A site that lives on a recording dialog and writes down what reaches it.
class RecordingSite : public CWebBrowserBase {
public:
    explicit RecordingSite(Dialog* host) : m_host(host) {}
    Dialog* GetHWND() const override { return m_host; }
    void OnDocumentComplete(const std::string& url) override { completed.push_back(url); }
    bool OnBeforeNavigate2(const std::string& url) override {
        started.push_back(url);
        return cancelIf && cancelIf(url);
    }

    std::vector<std::string> completed;
    std::vector<std::string> started;
    std::function<bool(const std::string&)> cancelIf;

private:
    Dialog* m_host;
};

std::string Filled(const std::string& body) {
    return "<!DOCTYPE html><html><body style='margin:0;background:#2e8b57'>" + body + "</body></html>";
}

class BrowserSite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterStandInBrowser();
        ASSERT_TRUE(InitToolkit());
    }

    void SetUp() override {
        ASSERT_TRUE(host.ShowAt(kHostAt));
        site = std::make_unique<RecordingSite>(&host);
    }
    void TearDown() override {
        site.reset();
        PumpEvents();
    }

    bool Completed(const std::string& path, int times = 1) {
        std::string url = pages.Url(path);
        return WaitUntil(
            [&] { return std::count(site->completed.begin(), site->completed.end(), url) >= times; },
            kDeadline);
    }
    bool ScreenShows(Point at, std::uint32_t colour) {
        return WaitUntil([&] { return ScreenPixel(kHostAt.x + at.x, kHostAt.y + at.y) == colour; },
                         kDeadline);
    }

    LoginPages pages;
    RecordingDialog host{kHostSize, kHostColour};
    std::unique_ptr<RecordingSite> site;
};

TEST_F(BrowserSite, NeedsAWindowToActivate) {
    RecordingSite orphan(nullptr);
    EXPECT_FALSE(orphan.Activate());
    EXPECT_FALSE(orphan.IsActivated());
}

// Before activation a rectangle is only kept; activation puts the page there.
TEST_F(BrowserSite, SetRectBeforeActivationOnlyKeepsTheRectangle) {
    pages.Add("/green", Filled(""));
    const Rect rect{100, 50, 300, 200};
    EXPECT_TRUE(site->SetRect(rect));
    site->Navigate(pages.Url("/green"));
    ASSERT_TRUE(Completed("/green"));
    EXPECT_TRUE(ScreenShows({rect.x + 10, rect.y + 10}, kHostColour));

    ASSERT_TRUE(site->Activate());
    EXPECT_TRUE(ScreenShows({rect.x + 10, rect.y + 10}, kPageColour));
    EXPECT_TRUE(ScreenShows({rect.x - 10, rect.y + 10}, kHostColour));
    EXPECT_TRUE(ScreenShows({rect.Right() + 10, rect.Bottom() - 10}, kHostColour));
}

TEST_F(BrowserSite, WithoutARectangleActivationFillsTheWindow) {
    pages.Add("/green", Filled(""));
    ASSERT_TRUE(site->Activate());
    EXPECT_EQ(site->SiteRect(), (Rect{0, 0, kHostSize.width, kHostSize.height}));
    site->Navigate(pages.Url("/green"));
    ASSERT_TRUE(Completed("/green"));
    EXPECT_TRUE(ScreenShows({5, 5}, kPageColour));
    EXPECT_TRUE(ScreenShows({kHostSize.width - 5, kHostSize.height - 5}, kPageColour));
}

// An all-zero rectangle hides the page; a real one shows the same document again: what
// its script wrote stays, and the server was asked once.
TEST_F(BrowserSite, AnEmptyRectangleHidesThePageWithoutDroppingIt) {
    pages.Add("/counter",
              Filled("<div id='n' style='height:100px;background:#2e8b57'></div><script>"
                     "var n = 0; setInterval(function () { n++; if (n == 3) document.body.style.background = "
                     "'#aa2244'; }, 50);</script>"));
    const Rect rect{100, 50, 300, 200};
    ASSERT_TRUE(site->SetRect(rect));
    ASSERT_TRUE(site->Activate());
    site->Navigate(pages.Url("/counter"));
    ASSERT_TRUE(Completed("/counter"));
    ASSERT_TRUE(ScreenShows({rect.x + 10, rect.y + 150}, 0xAA2244));

    ASSERT_TRUE(site->SetRect(Rect{}));
    EXPECT_TRUE(ScreenShows({rect.x + 10, rect.y + 150}, kHostColour));
    EXPECT_TRUE(ScreenShows({5, 5}, kHostColour));

    const Rect moved{300, 250, 300, 200};
    ASSERT_TRUE(site->SetRect(moved));
    EXPECT_TRUE(ScreenShows({moved.x + 10, moved.y + 150}, 0xAA2244));
    EXPECT_TRUE(ScreenShows({moved.x + 10, moved.y + 10}, kPageColour));
    EXPECT_TRUE(ScreenShows({rect.x + 10, rect.y + 150}, kHostColour));
    EXPECT_EQ(pages.Count("/counter"), 1);
    EXPECT_EQ(site->completed.size(), 1u);
}

// A cancelled navigation never reaches the server; the page stays, and the engine's
// repeated "finished" of that page is no new document.
TEST_F(BrowserSite, ACancelledNavigationKeepsThePage) {
    pages.Add("/start", Filled("<form action='/elsewhere'><input type='hidden' name='x' value='1'>"
                               "<button style='display:block;width:800px;height:600px'>go</button></form>"));
    pages.Add("/elsewhere", Filled("<p>elsewhere</p>"));
    pages.Add("/marker", Filled("<p>marker</p>"));
    site->cancelIf = [](const std::string& url) { return url.find("/elsewhere") != std::string::npos; };
    ASSERT_TRUE(site->Activate());
    site->Navigate(pages.Url("/start"));
    ASSERT_TRUE(Completed("/start"));
    ASSERT_TRUE(ClickInWindow(host.NativeWindow(), 200, 200));
    ASSERT_TRUE(WaitUntil([&] { return site->started.size() == 2; }, kDeadline));
    EXPECT_EQ(site->started.back(), pages.Url("/elsewhere?x=1"));
    // One the program asks for is cancelled as well; a navigation after it shows that
    // the cancelled ones are over.
    site->Navigate(pages.Url("/elsewhere?x=2"));
    ASSERT_TRUE(WaitUntil([&] { return site->started.size() == 3; }, kDeadline));
    site->Navigate(pages.Url("/marker"));
    ASSERT_TRUE(Completed("/marker"));
    EXPECT_EQ(pages.CountStarting("/elsewhere"), 0);
    EXPECT_EQ(site->completed, (std::vector<std::string>{pages.Url("/start"), pages.Url("/marker")}));
}

// Documents in frames complete too, before the page that holds them.
TEST_F(BrowserSite, DocumentsInFramesComplete) {
    pages.Add("/framed", Filled("<iframe src='/inner?a'></iframe><iframe src='/inner?b'></iframe>"));
    pages.Add("/inner", Filled("<p>inner</p>"));
    ASSERT_TRUE(site->Activate());
    site->Navigate(pages.Url("/framed"));
    ASSERT_TRUE(Completed("/framed"));
    ASSERT_EQ(site->completed.size(), 3u);
    EXPECT_EQ(site->completed.back(), pages.Url("/framed"));
    EXPECT_TRUE(Completed("/inner?a"));
    EXPECT_TRUE(Completed("/inner?b"));
}

// The engine's own menu: it opens on a right click and goes with Escape.
TEST_F(BrowserSite, KeepsTheContextMenu) {
    pages.Add("/menu", Filled("<p style='height:600px'>text</p>"));
    ASSERT_TRUE(site->Activate());
    site->Navigate(pages.Url("/menu"));
    ASSERT_TRUE(Completed("/menu"));
    const int windows = VisibleToplevels();
    ASSERT_TRUE(ClickInWindow(host.NativeWindow(), 300, 300, 3));
    EXPECT_TRUE(WaitUntil([&] { return VisibleToplevels() == windows + 1; }, kDeadline));
    ASSERT_TRUE(PressKeys({"Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return VisibleToplevels() == windows; }, kDeadline));
}

// The web engine's page processes that this process started.
int WebProcesses() {
    return static_cast<int>(WebProcessesOf(getpid()).size());
}

// The login page and a game page made while it lives share one web process.
TEST_F(BrowserSite, SharesItsWebProcessWithTheGamePage) {
    pages.Add("/green", Filled(""));
    pages.Add("/game", Filled("<p>game</p>"));
    ASSERT_TRUE(site->Activate());
    site->Navigate(pages.Url("/green"));
    ASSERT_TRUE(Completed("/green"));
    ASSERT_EQ(WebProcesses(), 1);

    WebView game;
    bool gameLoaded = false;
    game.OnDocumentComplete([&](const std::string&) { gameLoaded = true; });
    game.Place(*host.ClientArea(), {0, 0, 200, 200}, "game");
    game.Navigate(pages.Url("/game"));
    ASSERT_TRUE(WaitUntil([&] { return gameLoaded; }, kDeadline));
    EXPECT_EQ(WebProcesses(), 1);
}

// The login page goes when the game starts, before the game page has loaded; the game
// page still takes over its web process instead of starting one of its own.
TEST_F(BrowserSite, LendsItsWebProcessToTheGamePageWhenItGoesFirst) {
    pages.Add("/green", Filled(""));
    pages.Add("/game", Filled("<p>game</p>"));
    for (bool gameViewMadeFirst : {true, false}) {
        SCOPED_TRACE(gameViewMadeFirst ? "game view made, then the login goes"
                                       : "login goes, then the game view");
        site = std::make_unique<RecordingSite>(&host);
        ASSERT_TRUE(site->Activate());
        site->Navigate(pages.Url("/green"));
        ASSERT_TRUE(Completed("/green"));
        const std::vector<pid_t> loginProcess = WebProcessesOf(getpid());
        ASSERT_EQ(loginProcess.size(), 1u);

        std::unique_ptr<WebView> game;
        if (gameViewMadeFirst) game = std::make_unique<WebView>();
        site.reset();
        if (!gameViewMadeFirst) game = std::make_unique<WebView>();
        bool gameLoaded = false;
        game->OnDocumentComplete([&](const std::string&) { gameLoaded = true; });
        game->Place(*host.ClientArea(), {0, 0, 200, 200}, "game");
        game->Navigate(pages.Url("/game"));
        ASSERT_TRUE(WaitUntil([&] { return gameLoaded; }, kDeadline));
        EXPECT_EQ(WebProcessesOf(getpid()), loginProcess);
        game.reset();
        // Once no page is left, neither is a web process.
        EXPECT_TRUE(WaitUntil([] { return WebProcesses() == 0; }, kDeadline));
    }
}

struct NewWindowCase {
    const char* name;
    std::string trigger;
    // What the default browser gets; empty when the request is refused.
    std::string handedOut;
};

void PrintTo(const NewWindowCase& c, std::ostream* out) {
    *out << c.name;
}

class NewWindow : public BrowserSite, public ::testing::WithParamInterface<NewWindowCase> {};

// A request with a web address goes to the default browser; one without an address, or
// with another scheme, is refused. No window of ours, and the page stays.
TEST_P(NewWindow, GoesToTheDefaultBrowserOnlyForWebAddresses) {
    pages.Add("/newwin",
              Filled("<div style='height:300px;display:flex'>" + GetParam().trigger +
                     "</div><a href='/marker' target='_blank' style='display:block;height:300px'>m</a>"));
    ASSERT_TRUE(site->Activate());
    site->Navigate(pages.Url("/newwin"));
    ASSERT_TRUE(Completed("/newwin"));
    const int windows = VisibleToplevels();
    ForgetOpenedAddresses();
    ASSERT_TRUE(ClickInWindow(host.NativeWindow(), 400, 150));
    ASSERT_TRUE(ClickInWindow(host.NativeWindow(), 400, 450));
    // The marker shows that the click before it has been dealt with; an address handed out
    // then reaches the browser in a process of its own, which may end after the marker's.
    ASSERT_TRUE(WaitUntil([&] { return Contains(OpenedAddresses(), pages.Url("/marker")); }, kDeadline));
    if (GetParam().handedOut.empty()) {
        EXPECT_EQ(OpenedAddresses().size(), 1u) << ::testing::PrintToString(OpenedAddresses());
    } else {
        EXPECT_TRUE(WaitUntil([&] { return Contains(OpenedAddresses(), pages.Url(GetParam().handedOut)); },
                              kDeadline))
            << ::testing::PrintToString(OpenedAddresses());
    }
    EXPECT_EQ(VisibleToplevels(), windows);
    EXPECT_EQ(site->GetWebBrowser2()->CurrentUrl(), pages.Url("/newwin"));
}

std::string Whole(const std::string& tag, const std::string& attributes) {
    return "<" + tag + " " + attributes + " style='flex:1;display:block'>trigger</" + tag + ">";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NewWindow,
    ::testing::Values(
        NewWindowCase{"LinkWithTarget", Whole("a", "href='/opened?by=link' target='_blank'"),
                      "/opened?by=link"},
        NewWindowCase{"ScriptWithAddress",
                      Whole("button", "onclick=\"window.open(location.origin + '/opened')\""), "/opened"},
        NewWindowCase{"ScriptWithoutAddress", Whole("button", "onclick='window.open()'"), ""},
        NewWindowCase{"CustomScheme", Whole("button", "onclick=\"window.open('tolvintest:run')\""), ""}),
    [](const ::testing::TestParamInfo<NewWindowCase>& info) { return info.param.name; });

}  // namespace
