#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LoginPages.h"
#include "app/DataFolder.h"
#include "login/ExitConfirmation.h"
#include "login/LoginFormLayout.h"
#include "login/LoginPopupDlg.h"
#include "login/LoginShell.h"
#include "platform/system/Toolkit.h"
#include "platform/web/WebView.h"
#include "support/AnswerNextBox.h"
#include "support/ChildProcess.h"
#include "support/FinishedLoads.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/TempHome.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/WebProcesses.h"
#include "support/XInput.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/OwnPages.h"

namespace {

using namespace std::chrono_literals;
using namespace login_form;

constexpr auto kDeadline = 20s;
constexpr Point kShellAt{60, 80};
constexpr std::uint32_t kShellColour = 0x3366CC;
constexpr std::uint32_t kPageColour = 0x2E8B57;
// The background of the page that the tests lead to.
constexpr std::uint32_t kNextPageColour = 0xAA2244;
std::string NextPage(const std::string& href) {
    return "<body style='margin:0;background:#aa2244'><a href='" + href +
           "' style='display:block;width:600px;height:400px'>go</a></body>";
}
const Rect kPage = PageRect({0, 0, kSize.width, kSize.height});
// The name of the form's web view, for inspection tools.
constexpr const char* kViewName = "WebFormLogin";

// A stand-in for the login shell under the form: a window of one colour that writes down
// the game URLs it is handed and the presses that reach its own area.
class StandInShell : public RecordingDialog, public CLoginShell {
public:
    StandInShell() : RecordingDialog({1176, 684}, kShellColour) {}
    void EndLogin(const std::string& gameUrl) override {
        gameUrls.push_back(gameUrl);
        EndDialog(0);
    }
    void AskToLeave() override {
        if (ConfirmExit()) EndLogin({});
    }
    std::vector<std::string> gameUrls;
};

// The login page: two fields in a form, a link, and a script that reports the fields,
// the focus and every key the page sees to the server.
const char* kLoginPage = R"(<!DOCTYPE html><html><body style="margin:0;background:#2e8b57">
<form action="/after">
<input id="a" name="a" style="position:absolute;left:10px;top:10px;width:280px;height:40px">
<input id="b" name="b" style="position:absolute;left:10px;top:80px;width:280px;height:40px">
<button style="position:absolute;left:10px;top:140px;width:80px;height:30px">enter</button>
</form>
<a id="go" href="/start" style="position:absolute;left:10px;top:200px;width:300px;height:100px;display:block">go</a>
<img src="/slow" style="position:absolute;left:400px;top:10px;width:10px;height:10px">
<script>
function report() {
    const a = document.getElementById('a').value, b = document.getElementById('b').value;
    fetch('/probe?a=' + encodeURIComponent(a) + '&b=' + encodeURIComponent(b) + '&focus=' +
          (document.activeElement ? document.activeElement.id : ''));
}
for (const id of ['a', 'b']) {
    document.getElementById(id).addEventListener('input', report);
    document.getElementById(id).addEventListener('focus', report);
}
document.addEventListener('keydown', function (e) { fetch('/key?k=' + encodeURIComponent(e.key)); });
fetch('/probe?parsed');
</script></body></html>)";

class LoginForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }

    void SetUp() override {
        std::filesystem::create_directories(GetDataFolder() + "res");
        pages.Add("/login", LoginPage());
        pages.Add("/after", "<p>after</p>");
        pages.Add("/elsewhere", "<p>elsewhere</p>");
        pages.Add("/PLAY_GAMECODE", "<p>not the game</p>");
        pages.Add("/probe", "");
        pages.Add("/key", "");
        pages.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            WaitUntilReleased();
            response.set_content("", "image/png");
        });
        setenv("TOLVIN_LOGIN_URL", pages.Url("/login").c_str(), 1);
        ASSERT_TRUE(shell.ShowAt(kShellAt));
        form = std::make_unique<CLoginPopupDlg>(&shell);
        ASSERT_TRUE(form->Create(&shell));
        form->PlaceOverShell();
    }
    void TearDown() override {
        Release();
        form.reset();
        unsetenv("TOLVIN_LOGIN_URL");
        PumpEvents();
    }

    virtual std::string LoginPage() const { return kLoginPage; }
    void Release() { released = true; }
    void WaitUntilReleased() {
        WaitUntil([this] { return released.load(); }, kDeadline);
    }

    std::uint32_t At(Point inForm) { return ScreenPixel(kShellAt.x + inForm.x, kShellAt.y + inForm.y); }
    bool Shows(Point inForm, std::uint32_t colour) {
        return WaitUntil([&] { return At(inForm) == colour; }, kDeadline);
    }
    bool PageShown() {
        Release();
        return Shows({kPage.x + 5, kPage.Bottom() - 5}, kPageColour);
    }
    bool ClickInForm(Point at) { return ClickInWindow(form->NativeWindow(), at.x, at.y); }
    bool Seen(const std::string& target) {
        return WaitUntil([&] { return pages.Count(target) > 0; }, kDeadline);
    }

    LoginPages pages;
    StandInShell shell;
    std::unique_ptr<CLoginPopupDlg> form;
    std::atomic<bool> released{false};
};

// Until its document is complete the page is not there, while the buttons already are;
// then it shows at its rectangle and nowhere else.
TEST_F(LoginForm, ThePageShowsOnlyOnceItsDocumentIsComplete) {
    const Point inPage{kPage.x + 5, kPage.Bottom() - 5};
    const Point closeFace{kCloseRect.x + kCloseRect.width / 2, kCloseRect.y + kCloseRect.height / 2};
    ASSERT_TRUE(WaitUntil([&] { return pages.Count("/login") == 1; }, kDeadline));
    ASSERT_TRUE(WaitUntil([&] { return At(closeFace) != kShellColour; }, kDeadline));
    // The client's loading page may stand in the page's place until the document arrives;
    // from then on the place is empty again until the document is complete.
    ASSERT_TRUE(Seen("/probe?parsed"));
    EXPECT_TRUE(Shows(inPage, kShellColour));
    EXPECT_FALSE(form->Site()->GetWebBrowser2()->IsVisible());

    EXPECT_TRUE(PageShown());
    EXPECT_TRUE(Shows({kPage.Right() - 5, kPage.y + 5}, kPageColour));
    EXPECT_TRUE(Shows({kPage.x - 5, kPage.y + 5}, kShellColour));
    EXPECT_TRUE(Shows({kPage.Right() + 5, kPage.Bottom() + 5}, kShellColour));
    EXPECT_EQ(form->Site()->SiteRect(), kPage);
}

// The login page's web process dies: the page comes back once by itself; a second death soon
// after leaves the client's page in its place, not a loop of reloads.
TEST_F(LoginForm, ALoginPageWhoseWebProcessDiesComesBackOnceAndThenWaitsForThePlayer) {
    ASSERT_TRUE(PageShown());
    ASSERT_EQ(pages.Count("/login"), 1);
    ASSERT_TRUE(KillWebProcessesOf(getpid()));
    ASSERT_TRUE(WaitUntil([&] { return pages.Count("/login") == 2; }, kDeadline));
    EXPECT_TRUE(PageShown());

    ASSERT_TRUE(KillWebProcessesOf(getpid()));
    EXPECT_TRUE(Shows({kPage.x + 5, kPage.Bottom() - 5}, own_pages::kUnreachableBackground));
    EXPECT_TRUE(form->Site()->GetWebBrowser2()->ShowsOwnPage());
    EXPECT_EQ(pages.Count("/login"), 2) << "reloaded in a loop";
}

// The colour key passes clicks to the shell below; the page and the buttons take theirs.
TEST_F(LoginForm, TheGreenPassesClicksToTheShell) {
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ClickInForm({100, 100}));
    EXPECT_TRUE(WaitUntil([&] { return shell.presses == 1; }, kDeadline));
    ASSERT_TRUE(ClickInForm({kPage.x + 100, kPage.y + 30}));
    EXPECT_TRUE(Seen("/probe?a=&b=&focus=a"));
    ASSERT_TRUE(ClickInForm({1120, 650}));
    EXPECT_TRUE(WaitUntil([&] { return shell.presses == 2; }, kDeadline));
}

// A login page that puts the cursor in its first field itself.
class LoginFormWithCursor : public LoginForm {
protected:
    std::string LoginPage() const override {
        const std::string field = "<input id=\"a\"";
        std::string page = kLoginPage;
        page.replace(page.find(field), field.size(), field + " autofocus");
        return page;
    }
};

// The keyboard is in the page as soon as it shows: typing needs no click first.
TEST_F(LoginFormWithCursor, TypingRightAfterThePageShowsFillsItsField) {
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(Seen("/probe?a=&b=&focus=a"));
    ASSERT_TRUE(PressKeys({"x", "y"}));
    EXPECT_TRUE(Seen("/probe?a=xy&b=&focus=a")) << ::testing::PrintToString(pages.Requests());
}

// A page larger than its rectangle: no scroll bars, and the wheel does not move it.
class LoginFormWithLargePage : public LoginForm {
protected:
    std::string LoginPage() const override {
        return R"(<!DOCTYPE html><html><body style="margin:0;background:#2e8b57">
<div style="width:3000px;height:3000px"></div>
<script>
const tell = (what) => fetch('/probe?' + what + '&x=' + scrollX + '&y=' + scrollY + '&bars=' +
    (innerWidth - document.documentElement.clientWidth) + ',' +
    (innerHeight - document.documentElement.clientHeight));
addEventListener('load', () => tell('loaded'));
addEventListener('mousedown', () => tell('clicked'));
</script></body></html>)";
    }
};

TEST_F(LoginFormWithLargePage, ShowsNoScrollBarsAndDoesNotScroll) {
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(Seen("/probe?loaded&x=0&y=0&bars=0,0")) << ::testing::PrintToString(pages.Requests());
    const Point inPage{kPage.x + kPage.width / 2, kPage.y + kPage.height / 2};
    for (const char* wheel : {"5", "7"})
        ASSERT_TRUE(
            Xdotool({"mousemove", "--window", std::to_string(form->NativeWindow()), std::to_string(inPage.x),
                     std::to_string(inPage.y), "click", "--repeat", "5", wheel}));
    ASSERT_TRUE(ClickInForm(inPage));
    EXPECT_TRUE(Seen("/probe?clicked&x=0&y=0&bars=0,0")) << ::testing::PrintToString(pages.Requests());
}

struct NavigationCase {
    const char* name;
    std::string href;
    bool endsTheLogin;
};

void PrintTo(const NavigationCase& c, std::ostream* out) {
    *out << c.name;
}

class GameUrl : public LoginForm, public ::testing::WithParamInterface<NavigationCase> {};

// The first navigation to an address with the mark is cancelled in the page (the server
// never sees it) and hands the address to the shell, which ends; other letter case is
// just another page.
TEST_P(GameUrl, EndsTheLoginOnlyWithTheMark) {
    pages.Add("/start", NextPage(GetParam().href));
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ClickInForm({kPage.x + 100, kPage.y + 250}));
    ASSERT_TRUE(Shows({kPage.x + 100, kPage.y + 100}, kNextPageColour));
    ASSERT_TRUE(ClickInForm({kPage.x + 100, kPage.y + 100}));
    const std::string url = pages.Url(GetParam().href);
    if (GetParam().endsTheLogin) {
        ASSERT_TRUE(WaitUntil([&] { return !shell.gameUrls.empty(); }, kDeadline));
        EXPECT_EQ(shell.gameUrls, std::vector<std::string>{url});
        EXPECT_FALSE(shell.IsWindowVisible());
        // Whatever the page does next, the server never got the game address from it.
        pages.Add("/marker", "");
        form->Site()->Navigate(pages.Url("/marker"));
        ASSERT_TRUE(Seen("/marker"));
        EXPECT_EQ(pages.Count(GetParam().href), 0);
    } else {
        ASSERT_TRUE(Seen(GetParam().href));
        EXPECT_TRUE(shell.gameUrls.empty());
        EXPECT_TRUE(shell.IsWindowVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, GameUrl,
    ::testing::Values(NavigationCase{"InThePath", "/play_gamecode?server=1", true},
                      NavigationCase{"InTheQuery", "/elsewhere?next=play_gamecode", true},
                      NavigationCase{"OtherLetterCase", "/PLAY_GAMECODE?server=1", false}),
    [](const ::testing::TestParamInfo<NavigationCase>& info) { return info.param.name; });

int VersionLines() {
    std::string log = ReadTextFile(GetDataFolder() + "res/update.log");
    const std::string mark("g\0e\0t\0C\0l\0i\0e\0n\0t\0V\0e\0r\0s\0i\0o\0n\0", 32);
    int lines = 0;
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
        ++lines;
    return lines;
}

// Whether `form` shows the portal's page: from its first completed document on, not before.
bool ShowsThePortalsPage(const CLoginPopupDlg& form) {
    WebView* view = form.Site()->GetWebBrowser2();
    return view != nullptr && view->IsVisible() && !view->ShowsOwnPage();
}

// The housekeeping runs at the first completed document of each form, and not again for
// a cancelled navigation or for the documents after it. Each count is read once the form
// has heard of the document's completion, which is when the housekeeping would run.
TEST_F(LoginForm, HousekeepingRunsOncePerForm) {
    RemoveTree(GetDataFolder() + "res/update.log");
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ShowsThePortalsPage(*form));
    EXPECT_EQ(VersionLines(), 1);

    FinishedLoads loads(*form, kViewName);
    ASSERT_TRUE(loads.Following());
    pages.Add("/start", NextPage("/play_gamecode"));
    form->Site()->Navigate(pages.Url("/start"));
    ASSERT_TRUE(loads.WaitFor(pages.Url("/start"))) << ::testing::PrintToString(loads.Urls());
    EXPECT_EQ(VersionLines(), 1);
    ASSERT_TRUE(Shows({kPage.x + 100, kPage.y + 100}, kNextPageColour));
    ASSERT_TRUE(ClickInForm({kPage.x + 100, kPage.y + 100}));
    ASSERT_TRUE(WaitUntil([&] { return !shell.gameUrls.empty(); }, kDeadline));
    form->Site()->Navigate(pages.Url("/elsewhere"));
    ASSERT_TRUE(loads.WaitFor(pages.Url("/elsewhere"))) << ::testing::PrintToString(loads.Urls());
    EXPECT_EQ(VersionLines(), 1);

    StandInShell another;
    ASSERT_TRUE(another.ShowAt({200, 100}));
    CLoginPopupDlg second(&another);
    ASSERT_TRUE(second.Create(&another));
    second.PlaceOverShell();
    ASSERT_TRUE(WaitUntil([&] { return ShowsThePortalsPage(second); }, kDeadline));
    EXPECT_EQ(VersionLines(), 2);
}

struct KeyStep {
    std::vector<std::string> keys;
    // What the server then sees from the page.
    std::string seen;
};

// Typing in a login field: Space is lost, the clipboard and select-all keys act on the
// fields, Tab follows the page's fields, Escape reaches nothing and Enter submits the
// page's form without ending the login.
TEST_F(LoginForm, KeysInALoginFieldGoWhereThePlayerMeansThem) {
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ClickInForm({kPage.x + 100, kPage.y + 30}));
    ASSERT_TRUE(Seen("/probe?a=&b=&focus=a"));
    const std::vector<KeyStep> steps = {
        {{"a", "b", "space", "c", "d"}, "/probe?a=abcd&b=&focus=a"},
        {{"ctrl+a", "ctrl+c", "Tab"}, "/probe?a=abcd&b=&focus=b"},
        {{"ctrl+v"}, "/probe?a=abcd&b=abcd&focus=b"},
        {{"ctrl+a", "ctrl+x"}, "/probe?a=abcd&b=&focus=b"},
        {{"shift+Tab", "End", "ctrl+v"}, "/probe?a=abcdabcd&b=&focus=a"},
        {{"Escape", "e"}, "/probe?a=abcdabcde&b=&focus=a"},
        {{"Return"}, "/after?a=abcdabcde&b="},
    };
    for (const KeyStep& step : steps) {
        ASSERT_TRUE(PressKeys(step.keys));
        EXPECT_TRUE(Seen(step.seen)) << step.seen << "\n" << ::testing::PrintToString(pages.Requests());
    }
    EXPECT_EQ(pages.Count("/key?k=Escape"), 0);
    EXPECT_EQ(pages.Count("/key?k=%20"), 0);
    EXPECT_EQ(pages.Count("/key?k=e"), 1);
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_TRUE(shell.IsWindowVisible());
    EXPECT_TRUE(shell.gameUrls.empty());
}

// What a taskbar reads of a window: its states, its owner and its title.
std::string TaskbarView(unsigned long window) {
    return ChildProcess::Run({"/usr/bin/xprop", "-id", std::to_string(window), "_NET_WM_STATE",
                              "WM_TRANSIENT_FOR", "_NET_WM_NAME"})
        .output;
}

// One entry in the taskbar for the login: the form rides on the shell's, and the exit box,
// owned by the form, too; the box is named by its caption for whoever lists windows.
TEST_F(LoginForm, TheFormAndItsBoxHaveNoTaskbarEntryOfTheirOwn) {
    ASSERT_TRUE(PageShown());
    char shellId[32];
    std::snprintf(shellId, sizeof shellId, "0x%lx", shell.NativeWindow());
    const std::string formView = TaskbarView(form->NativeWindow());
    EXPECT_NE(formView.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << formView;
    EXPECT_NE(formView.find("_NET_WM_STATE_SKIP_PAGER"), std::string::npos) << formView;
    EXPECT_NE(formView.find(std::string("window id # ") + shellId), std::string::npos) << formView;

    std::string boxView;
    AnswerNextBox answer({"Escape"},
                         [&](const CCustomMessageBox& box) { boxView = TaskbarView(box.NativeWindow()); });
    ASSERT_TRUE(ClickInForm({kCloseRect.x + kCloseRect.width / 2, kCloseRect.y + kCloseRect.height / 2}));
    ASSERT_TRUE(WaitUntil([&] { return answer.Answered(); }, kDeadline));
    EXPECT_NE(boxView.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << boxView;
    EXPECT_NE(boxView.find("_NET_WM_NAME(UTF8_STRING) = \"关闭提示\""), std::string::npos) << boxView;
    EXPECT_TRUE(form->IsWindowVisible());
}

// The close button asks; any answer but OK leaves everything as it was.
TEST_F(LoginForm, ADeclinedCloseChangesNothing) {
    ASSERT_TRUE(PageShown());
    std::string caption;
    std::string text;
    AnswerNextBox answer({"Escape"}, [&](const CCustomMessageBox& box) {
        caption = box.Caption();
        text = box.Text();
    });
    ASSERT_TRUE(ClickInForm({kCloseRect.x + kCloseRect.width / 2, kCloseRect.y + kCloseRect.height / 2}));
    ASSERT_TRUE(WaitUntil([&] { return answer.Answered(); }, kDeadline));
    EXPECT_EQ(caption, "关闭提示");
    EXPECT_EQ(text, "是否退出《砚屿》微端？");
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_TRUE(shell.IsWindowVisible());
    EXPECT_TRUE(Shows({kPage.x + 5, kPage.Bottom() - 5}, kPageColour));
    EXPECT_EQ(pages.Count("/login"), 1);
}

}  // namespace
