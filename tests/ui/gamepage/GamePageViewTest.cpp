#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "DemoPortal.h"
#include "gamepage/MyHtmlView.h"
#include "platform/system/RenderNode.h"
#include "platform/system/Toolkit.h"
#include "platform/window/EmbeddedWindow.h"
#include "support/CapturedLog.h"
#include "support/PageWindow.h"
#include "support/StandInBrowser.h"
#include "support/TempHome.h"
#include "support/ToolkitWindows.h"
#include "support/Wait.h"
#include "support/XInput.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = PageWindow::kWidth;
constexpr int kHeight = PageWindow::kHeight;
constexpr auto kDeadline = PageWindow::kDeadline;

std::vector<std::string> Traces() {
    std::vector<std::string> traces;
    for (const LogLine& line : LoggedLines()) {
        if (line.domain == "tolvin") traces.push_back(line.message);
    }
    return traces;
}

std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    for (const LogLine& line : LoggedLines()) {
        if (line.problem) problems.push_back(line.domain + ": " + line.message);
    }
    return problems;
}

std::string NoteFile() {
    return TempHomeFolder() + "/note.txt";
}

class GamePageView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CaptureLog();
        RegisterStandInBrowser();
        WriteTextFile(NoteFile(), "a local file no page may open\n");
        ASSERT_TRUE(InitToolkit());
        portal = new DemoPortal(TOLVIN_DEMO_SITE);
        ASSERT_TRUE(portal->Start());
        AddPages();
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
    }
    static void AddPages();

    void SetUp() override {
        view = std::make_unique<CMyHtmlView>();
        view->Create(page.Window().Area());
        view->MoveWindow(Rect{0, 0, kWidth, kHeight});
        page.Follow(view->Browser());
    }

    // Loads `path` and waits until the document is complete.
    void Load(const std::string& path) {
        std::string url = portal->Url(path);
        view->Navigate(url);
        ASSERT_TRUE(page.WaitForDocument(url)) << url;
    }
    void Click(int x, int y, int button = 1) { ASSERT_TRUE(page.Click(x, y, button)); }
    bool Completed(const std::string& path) { return page.WaitForDocument(portal->Url(path)); }

    static DemoPortal* portal;
    PageWindow page;
    std::unique_ptr<CMyHtmlView> view;
};

DemoPortal* GamePageView::portal = nullptr;

// Two halves: the case on top, a link to a marker address below; once the marker
// reached the browser, the click on top has been dealt with too. Each address reaches it
// in a process of its own, though, and they end in any order: an address that is handed
// out is waited for itself.
std::string NewWindowPage(const std::string& trigger) {
    return "<!DOCTYPE html><html><body style='margin:0'>"
           "<div style='height:300px;display:flex'>" +
           trigger +
           "</div><a id='marker' href='/marker' target='_blank' style='display:block;height:300px'>marker</a>"
           "</body></html>";
}

std::string Whole(const std::string& tag, const std::string& attributes) {
    return "<" + tag + " " + attributes + " style='flex:1;display:block'>trigger</" + tag + ">";
}

struct NewWindowCase {
    const char* name;
    std::string trigger;
    // The address the default browser gets; empty when the request is refused.
    std::string handedOut;
};

void PrintTo(const NewWindowCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<NewWindowCase> NewWindowCases() {
    std::string note = "file://" + NoteFile();
    return {
        {"LinkWithTarget", Whole("a", "href='/opened?by=link' target='_blank'"), "/opened?by=link"},
        {"ScriptWindowOpen",
         Whole("button", "onclick=\"window.open(location.origin + '/opened?by=script')\""),
         "/opened?by=script"},
        {"FileLinkWithTarget", Whole("a", "href='" + note + "' target='_blank'"), ""},
        {"ScriptFileAddress", Whole("button", "onclick=\"window.open('" + note + "')\""), ""},
        {"ScriptCustomScheme", Whole("button", "onclick=\"window.open('tolvintest:run')\""), ""},
    };
}

const char* kTracePageA = R"(<!DOCTYPE html><html><body style="margin:0">
<a href="/trace-b?from=a"><img style="display:block" width="800" height="300"
 src="data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='800' height='300'><rect width='800' height='300' fill='%233f9e82'/></svg>"></a>
<div style="height:300px">outside any link</div></body></html>)";

const char* kTracePageB = R"(<!DOCTYPE html><html><body style="margin:0">
<a href="/trace-c"><span style="display:block;height:600px">page b</span></a></body></html>)";

const char* kFormPage = R"(<!DOCTYPE html><html><body style="margin:0">
<input id="a" style="display:block;width:780px;height:150px">
<input id="b" style="display:block;width:780px;height:150px">
<input id="c" style="display:block;width:780px;height:150px">
<script>
for (const id of ['a', 'b', 'c'])
    document.getElementById(id).addEventListener('focus', () => fetch('/probe/focus?id=' + id));
</script></body></html>)";

const char* kMenuPage = R"(<!DOCTYPE html><html><body style="margin:0">
<div style="height:300px">plain text to right-click on</div>
<a href="/menu-after" style="display:block;height:300px">a link to click afterwards</a></body></html>)";

const char* kCapabilityPage = R"(<!DOCTYPE html><html><body><script>
const webgl = !!document.createElement('canvas').getContext('webgl');
fetch('/probe/webgl?on=' + webgl);
</script></body></html>)";

void GamePageView::AddPages() {
    for (const NewWindowCase& c : NewWindowCases())
        portal->AddPage(std::string("/newwin/") + c.name, "text/html", NewWindowPage(c.trigger));
    portal->AddPage("/trace-a", "text/html", kTracePageA);
    portal->AddPage("/trace-b", "text/html", kTracePageB);
    portal->AddPage("/trace-c", "text/html", "<p>page c</p>");
    portal->AddPage("/form", "text/html", kFormPage);
    portal->AddPage("/menu", "text/html", kMenuPage);
    portal->AddPage("/menu-after", "text/html", "<p>after</p>");
    portal->AddPage("/capabilities", "text/html", kCapabilityPage);
    for (const char* probe : {"/probe/focus", "/probe/webgl"})
        portal->AddPage(probe, "text/plain", "");
}

class NewWindowRequest : public GamePageView, public ::testing::WithParamInterface<NewWindowCase> {};

TEST_P(NewWindowRequest, GoesToTheDefaultBrowserOnlyForWebAddresses) {
    std::string page = std::string("/newwin/") + GetParam().name;
    Load(page);
    int windows = VisibleToplevels();
    Click(kWidth / 2, 150);
    Click(kWidth / 2, 450);
    ASSERT_TRUE(WaitUntil([] { return Contains(OpenedAddresses(), GamePageView::portal->Url("/marker")); },
                          kDeadline))
        << "the default browser never got the marker address";
    if (!GetParam().handedOut.empty()) {
        EXPECT_TRUE(WaitUntil([&] { return Contains(OpenedAddresses(), portal->Url(GetParam().handedOut)); },
                              kDeadline))
            << ::testing::PrintToString(OpenedAddresses());
    }

    std::vector<std::string> opened = OpenedAddresses();
    if (GetParam().handedOut.empty()) {
        EXPECT_EQ(opened.size(), 1u) << ::testing::PrintToString(opened);
    }
    // No window of ours, and the page itself stays where it was.
    EXPECT_EQ(VisibleToplevels(), windows);
    EXPECT_EQ(view->Browser().CurrentUrl(), portal->Url(page));
    ForgetOpenedAddresses();
}

INSTANTIATE_TEST_SUITE_P(Requests, NewWindowRequest, ::testing::ValuesIn(NewWindowCases()),
                         [](const ::testing::TestParamInfo<NewWindowCase>& info) { return info.param.name; });

// A click on an image inside a link traces the link's href; a click outside any
// link traces nothing; the next document traces its own links, each click once.
TEST_F(GamePageView, LinkClicksAreTracedWithTheirHrefInEveryNewDocument) {
    std::size_t before = Traces().size();
    Load("/trace-a");
    Click(kWidth / 2, 450);
    Click(kWidth / 2, 150);
    ASSERT_TRUE(Completed("/trace-b?from=a"));
    Click(kWidth / 2, 300);
    ASSERT_TRUE(Completed("/trace-c"));

    std::vector<std::string> traces = Traces();
    std::vector<std::string> clicks;
    for (std::size_t i = before; i < traces.size(); ++i) {
        if (traces[i].rfind("单击事件:", 0) == 0) clicks.push_back(traces[i]);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"单击事件:/trace-b?from=a", "单击事件:/trace-c"}));
}

TEST_F(GamePageView, TabMovesThroughTheFormInThePage) {
    Load("/form");
    Click(kWidth / 2, 75);
    ASSERT_TRUE(
        WaitUntil([] { return GamePageView::portal->CountRequests("/probe/focus?id=a") == 1; }, kDeadline));
    ASSERT_TRUE(PressKeys({"Tab"}));
    ASSERT_TRUE(
        WaitUntil([] { return GamePageView::portal->CountRequests("/probe/focus?id=b") == 1; }, kDeadline));
    ASSERT_TRUE(PressKeys({"Tab"}));
    EXPECT_TRUE(
        WaitUntil([] { return GamePageView::portal->CountRequests("/probe/focus?id=c") == 1; }, kDeadline));
}

// A menu would take the pointer and the click on the link after it would only close
// the menu; the link opening shows there was none.
TEST_F(GamePageView, RightClickShowsNoContextMenu) {
    Load("/menu");
    int windows = VisibleToplevels();
    Click(kWidth / 2, 150, 3);
    EXPECT_EQ(VisibleToplevels(), windows);
    Click(kWidth / 2, 450);
    EXPECT_TRUE(Completed("/menu-after"));
    EXPECT_EQ(VisibleToplevels(), windows);
}

// Without a GPU, WebGL would run on a software GL, far slower than the canvas
// renderers that game engines fall back to when it is not offered.
TEST_F(GamePageView, PagesGetWebGLOnlyWhereAGpuIsUsable) {
    Load("/capabilities");
    const std::string answer = HasUsableRenderNode() ? "/probe/webgl?on=true" : "/probe/webgl?on=false";
    EXPECT_TRUE(WaitUntil([&] { return GamePageView::portal->CountRequests(answer) == 1; }, kDeadline));
}

// The object stays usable, as a no-op, from its window's end to its deletion, and
// the views made after it still work.
TEST_F(GamePageView, ViewOutlivesItsWindowUntilDeleted) {
    std::size_t problems = Problems().size();
    auto other = std::make_unique<EmbeddedWindow>();
    other->MoveWindow(Rect{0, 0, 400, 300});
    other->Show();
    auto orphan = std::make_unique<CMyHtmlView>();
    orphan->Create(other->Area());
    orphan->MoveWindow(Rect{0, 0, 400, 300});
    orphan->Navigate(portal->Url("/trace-c"));
    other->Destroy();
    EXPECT_FALSE(orphan->HasWindow());
    orphan->Refresh();
    orphan->Navigate(portal->Url("/trace-b"));
    orphan->MoveWindow(Rect{0, 0, 10, 10});
    orphan->DestroyWindow();
    orphan.reset();
    other.reset();

    Load("/trace-c");
    EXPECT_EQ(Problems().size(), problems) << ::testing::PrintToString(Problems());
}

}  // namespace
