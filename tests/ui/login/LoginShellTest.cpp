#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "LoginPages.h"
#include "cache/CacheCleaning.h"
#include "login/CDodiroLogin.h"
#include "login/GameUrl.h"
#include "login/LoginFormLayout.h"
#include "login/LoginPopupDlg.h"
#include "login/VersionText.h"
#include "platform/system/Toolkit.h"
#include "platform/window/Screen.h"
#include "support/AnswerNextBox.h"
#include "support/ChildProcess.h"
#include "support/ForeignWindow.h"
#include "support/ModalRun.h"
#include "support/ScreenPixels.h"
#include "support/TempHome.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"
#include "uikit/CustomMessageBox.h"
#include "uikit/PngImage.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 20s;
constexpr std::uint32_t kPageColour = 0x2E8B57;
constexpr Size kSkin{1176, 684};
const Rect kPage = login_form::PageRect({0, 0, login_form::kSize.width, login_form::kSize.height});

// The page's colour, or under a compositor the page at the form's constant alpha over the skin.
bool ShowsThePage(std::uint32_t pixel) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                     static_cast<int>((kPageColour >> shift) & 0xFF)) > 6)
            return false;
    }
    return true;
}

std::optional<Rect> Viewable(const Dialog* dialog) {
    return dialog != nullptr ? ViewableRect(dialog->NativeWindow()) : std::nullopt;
}

class LoginShell : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }

    void SetUp() override {
        pages.Add("/login",
                  "<!DOCTYPE html><body style='margin:0;background:#2e8b57'>"
                  "<a href='/play_gamecode?server=2' style='display:block;width:300px;height:300px'>go</a>"
                  "<script>addEventListener('load', () => fetch('/ready?login'));</script></body>");
        setenv("TOLVIN_LOGIN_URL", pages.Url("/login").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TOLVIN_LOGIN_URL");
        PumpEvents();
    }

    LoginShellStartup Startup() {
        return {[this](std::unique_ptr<CacheMonitor> monitor) { cacheMonitor = std::move(monitor); },
                [this] { installs.push_back(Viewable(shell.get()) || Viewable(shell->LoginForm())); }};
    }

    // Runs the shell modally; `script` runs inside the modal run once the login page shows
    // over the shell and the shell is painted (two pictures of it in a row are the same).
    // DoModal's result, or -1 when the shell did not end in time.
    int RunShell(const std::function<void()>& script) {
        shell = std::make_unique<CDodiroLogin>(Startup());
        // The page's pixel is the proof: the form over the shell may be restacked while whole
        // pictures are taken, and what the scripts look at they wait for themselves.
        auto pageShows = [&] {
            auto rect = Viewable(shell.get());
            return shell->LoginForm() != nullptr && rect &&
                   ShowsThePage(ScreenPixel(rect->x + kPage.x + 5, rect->y + kPage.y + 5));
        };
        return RunModalWhen(*shell, pageShows, script, 60s);
    }

    Point ShellPoint(Point inShell) {
        Rect rect = Viewable(shell.get()).value_or(Rect{});
        return {rect.x + inShell.x, rect.y + inShell.y};
    }

    LoginPages pages;
    std::unique_ptr<CacheMonitor> cacheMonitor;
    std::vector<bool> installs;  // whether anything showed when each installation ran
    std::unique_ptr<CDodiroLogin> shell;
};

// The installation runs once, before anything shows; then the shell is centred on the
// screen with the form at its top-left corner, and the login page in the form.
TEST_F(LoginShell, ShowsNothingBeforeTheInstallationThenTheFormOverTheCentredShell) {
    std::optional<Rect> shellRect;
    std::optional<Rect> formRect;
    int result = RunShell([&] {
        shellRect = Viewable(shell.get());
        WaitUntil([&] {
            formRect = Viewable(shell->LoginForm());
            return formRect && formRect->x == shellRect->x && formRect->y == shellRect->y;
        });
        EXPECT_EQ(shell->GetGameUrl(), "");
        shell->EndDialog(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(installs, std::vector<bool>{false});
    EXPECT_NE(cacheMonitor, nullptr);
    ASSERT_TRUE(shellRect && formRect);
    EXPECT_EQ(*shellRect,
              (Rect{(1600 - kSkin.width) / 2, (900 - kSkin.height) / 2, kSkin.width, kSkin.height}));
    EXPECT_EQ(*formRect,
              (Rect{shellRect->x, shellRect->y, login_form::kSize.width, login_form::kSize.height}));
}

// The page's navigation to the game ends the modal run with 0 and leaves its address.
TEST_F(LoginShell, EndsWithTheGameUrlTheFormHandsIt) {
    int result = RunShell([&] {
        // Painted is not yet ready: the page says when it has loaded.
        ASSERT_TRUE(WaitUntil([&] { return pages.Count("/ready?login") >= 1; }, kDeadline));
        // The page is in the form, which may still be on its way over the shell.
        std::optional<Rect> form;
        ASSERT_TRUE(WaitUntil(
            [&] {
                form = Viewable(shell->LoginForm());
                std::optional<Rect> under = Viewable(shell.get());
                return form && under && form->x == under->x && form->y == under->y;
            },
            kDeadline));
        EXPECT_TRUE(ClickAt(form->x + kPage.x + 100, form->y + kPage.y + 100));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shell->GetGameUrl(), pages.Url("/play_gamecode?server=2"));
    EXPECT_EQ(pages.Count("/play_gamecode?server=2"), 0);
    EXPECT_FALSE(shell->LoginForm()->IsWindowVisible());
}

// The version of the program ("1.0.0.1", in the test program's own version record) is in
// the skin: a short run of text in its box, over the skin's own pixels.
TEST_F(LoginShell, DrawsTheVersionIntoTheSkin) {
    CairoSurface skin = LoadPngImage(319);
    ASSERT_NE(skin, nullptr);
    const Rect box = VersionTextBox(kSkin);
    const int visibleWidth = kSkin.width - box.x;
    std::vector<int> inkedColumns;
    int result = RunShell([&] {
        Rect rect = *Viewable(shell.get());
        ScreenImage screen({rect.x + box.x, rect.y + box.y, visibleWidth, box.height});
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(skin.get()));
        const int stride = cairo_image_surface_get_stride(skin.get()) / 4;
        for (int x = 0; x < visibleWidth; ++x) {
            for (int y = 0; y < box.height; ++y) {
                std::uint32_t shown = screen.At(rect.x + box.x + x, rect.y + box.y + y);
                std::uint32_t painted = pixels[(box.y + y) * stride + box.x + x] & 0xFFFFFF;
                // Gold ink: red over green over blue, brighter than the dark skin.
                bool gold =
                    ((shown >> 16) & 0xFF) > ((shown >> 8) & 0xFF) && ((shown >> 8) & 0xFF) > (shown & 0xFF);
                if (shown != painted && gold) {
                    inkedColumns.push_back(x);
                    break;
                }
            }
        }
        shell->EndDialog(5);
    });
    ASSERT_EQ(result, 5);
    ASSERT_FALSE(inkedColumns.empty());
    EXPECT_LE(inkedColumns.front(), 2);
    // Seven characters of 10 pixels, not the 20 of a missing record.
    EXPECT_GT(inkedColumns.back(), 15);
    EXPECT_LT(inkedColumns.back(), 45);
}

// Dragged by a visible point of its skin, the shell moves with the pointer while the button
// is held, and the form with the page goes with it at every step, not only once it is dropped.
TEST_F(LoginShell, TheFormFollowsEveryStepOfAHeldDrag) {
    std::optional<Rect> before;
    std::vector<bool> pageOverTheCorner;
    std::optional<Rect> dropped;
    int result = RunShell([&] {
        before = Viewable(shell.get());
        Point grip = ShellPoint({200, 600});
        MoveTo(grip.x, grip.y);
        Xdotool({"mousedown", "1"});
        for (int step = 1; step <= 3; ++step) {
            // Up and to the right: the page's new top-left pixel is off the page's old place.
            const Point offset{40 * step, -25 * step};
            MoveTo(grip.x + offset.x, grip.y + offset.y);
            const Point corner{before->x + offset.x, before->y + offset.y};
            pageOverTheCorner.push_back(WaitUntil(
                [&] {
                    auto shellNow = Viewable(shell.get());
                    auto formNow = Viewable(shell->LoginForm());
                    return shellNow && formNow && shellNow->x == corner.x && shellNow->y == corner.y &&
                           formNow->x == corner.x && formNow->y == corner.y &&
                           ShowsThePage(ScreenPixel(corner.x + kPage.x + 2, corner.y + kPage.y + 2));
                },
                kDeadline));
        }
        Xdotool({"mouseup", "1"});
        WaitUntil([] { return !PointerGrabbed(); }, kDeadline);
        PumpEvents();
        dropped = Viewable(shell->LoginForm());
        shell->EndDialog(5);
    });
    ASSERT_EQ(result, 5);
    EXPECT_EQ(pageOverTheCorner, (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(before && dropped);
    EXPECT_EQ(dropped->x, before->x + 120);
    EXPECT_EQ(dropped->y, before->y - 75);
}

struct DesktopCase {
    const char* name;
    bool compositor;
};

void PrintTo(const DesktopCase& c, std::ostream* out) {
    *out << c.name;
}

class TheSoftEdge : public LoginShell, public ::testing::WithParamInterface<DesktopCase> {
protected:
    // The rest of the program runs without a compositor, as it did.
    void TearDown() override {
        EXPECT_TRUE(UiSession().StopCompositor());
        LoginShell::TearDown();
    }
};

// The first pixel of the skin's soft edge (a little of the shadow: alpha 16 to 64) met on
// the way from `from` by steps of `step`.
std::optional<Point> RimPixel(cairo_surface_t* skin, Point from, Point step) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(skin));
    const int stride = cairo_image_surface_get_stride(skin) / 4;
    for (Point at = from; at.x >= 0 && at.y >= 0 && at.x < kSkin.width && at.y < kSkin.height;
         at = {at.x + step.x, at.y + step.y}) {
        const std::uint32_t alpha = pixels[at.y * stride + at.x] >> 24;
        if (alpha >= 16 && alpha <= 64) return at;
    }
    return std::nullopt;
}

// The skin's soft edge over a desktop of one light colour shows no darker than the skin's
// pixel blended over it: never the black of a premultiplied pixel shown as it stands.
TEST_P(TheSoftEdge, IsNoDarkerThanItsBlendOverTheDesktop) {
    if (GetParam().compositor)
        ASSERT_TRUE(UiSession().StartCompositor());
    else
        ASSERT_TRUE(UiSession().StopCompositor());
    ASSERT_TRUE(WaitUntil([&] { return IsCompositing() == GetParam().compositor; }, kDeadline));
    constexpr std::uint32_t kDesktopColour = 0xD0D0D0;
    ForeignWindow desktop({150, 60, 1300, 800}, kDesktopColour);
    ASSERT_TRUE(desktop.Show());

    CairoSurface skin = LoadPngImage(319);
    ASSERT_NE(skin, nullptr);
    // Left and right at half height, over the peaks and at the bottom: away from the form's
    // page and buttons.
    std::vector<Point> rim;
    for (auto [from, step] :
         {std::pair{Point{0, 342}, Point{1, 0}}, std::pair{Point{1175, 342}, Point{-1, 0}},
          std::pair{Point{300, 0}, Point{0, 1}}, std::pair{Point{600, 683}, Point{0, -1}}}) {
        std::optional<Point> pixel = RimPixel(skin.get(), from, step);
        ASSERT_TRUE(pixel);
        rim.push_back(*pixel);
    }
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(skin.get()));
    const int stride = cairo_image_surface_get_stride(skin.get()) / 4;

    std::ostringstream shownAt;
    bool blended = false;
    int result = RunShell([&] {
        const Rect at = *Viewable(shell.get());
        blended = WaitUntil(
            [&] {
                shownAt.str({});
                bool allBlended = true;
                for (Point p : rim) {
                    const std::uint32_t premultiplied = pixels[p.y * stride + p.x];
                    const std::uint32_t alpha = premultiplied >> 24;
                    const std::uint32_t shown = ComposedScreenPixel(at.x + p.x, at.y + p.y);
                    for (int shift = 0; shift < 24; shift += 8) {
                        const int expected =
                            static_cast<int>(((premultiplied >> shift) & 0xFF) +
                                             ((kDesktopColour >> shift) & 0xFF) * (255 - alpha) / 255);
                        if (static_cast<int>((shown >> shift) & 0xFF) < expected - 3) allBlended = false;
                    }
                    shownAt << p.x << "," << p.y << ": " << std::hex << shown << std::dec << " ";
                }
                return allBlended;
            },
            kDeadline);
        shell->EndDialog(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(blended) << shownAt.str();
}

INSTANTIATE_TEST_SUITE_P(Desktops, TheSoftEdge,
                         ::testing::Values(DesktopCase{"WithoutACompositor", false},
                                           DesktopCase{"WithACompositor", true}),
                         [](const ::testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });

// The form's minimise button minimises the shell, and the form goes with it.
TEST_F(LoginShell, TheMinimiseButtonTakesTheShellAndTheFormAway) {
    bool iconic = false;
    bool formGone = false;
    int result = RunShell([&] {
        const Rect button = login_form::kMinimizeRect;
        Point at = ShellPoint({button.x + button.width / 2, button.y + button.height / 2});
        ClickAt(at.x, at.y);
        iconic = WaitUntil([&] { return shell->IsIconic() && !Viewable(shell.get()); }, kDeadline);
        formGone = WaitUntil([&] { return !Viewable(shell->LoginForm()); }, kDeadline);
        shell->EndDialog(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(iconic);
    EXPECT_TRUE(formGone);
}

// Enter and Escape do nothing; a close request asks, and a declined one leaves the shell
// and the form as they were.
TEST_F(LoginShell, KeysAndADeclinedCloseLeaveItRunning) {
    std::string text;
    bool stillThere = false;
    int result = RunShell([&] {
        // The keys go to the active window, which a busy window manager makes the shell late.
        const std::string shellWindow = std::to_string(shell->NativeWindow());
        WaitUntil(
            [&] {
                return shell->IsForegroundWindow() ||
                       (Xdotool({"windowactivate", "--sync", shellWindow}) && shell->IsForegroundWindow());
            },
            kDeadline);
        PressKeys({"Return", "Escape"});
        AnswerNextBox answer({"Escape"}, [&](const CCustomMessageBox& box) { text = box.Text(); });
        PressKeys({"alt+F4"});
        WaitUntil([&] { return answer.Answered(); }, kDeadline);
        PumpEvents();
        stillThere = shell->IsWindowVisible() && shell->LoginForm()->IsWindowVisible();
        shell->EndDialog(5);
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(text, "是否退出《砚屿》微端？");
    EXPECT_TRUE(stillThere);
}

struct HandOverCase {
    const char* name;
    bool byTheFormsButton;  // otherwise by a close request to the shell
    const char* answer;
    bool toTheGame;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class HandOverDuringTheQuestion : public LoginShell, public ::testing::WithParamInterface<HandOverCase> {};

// The page goes to the game while the player is asked whether to leave: everything stays
// until the answer; OK leaves the client, Cancel goes on to the game.
TEST_P(HandOverDuringTheQuestion, WaitsForTheAnswer) {
    std::atomic<bool> go{false};
    pages.Server().Get("/go", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(go ? "go" : "wait", "text/plain");
    });
    pages.Add("/handover", R"(<!DOCTYPE html><body style='margin:0;background:#2e8b57'><script>
const poll = () => fetch('/go', { cache: 'no-store' }).then(r => r.text()).then(
    t => t === 'go' ? location.href = '/play_gamecode?server=3' : setTimeout(poll, 50),
    () => setTimeout(poll, 50));
poll();
</script></body>)");
    setenv("TOLVIN_LOGIN_URL", pages.Url("/handover").c_str(), 1);
    const std::string gameUrl = pages.Url("/play_gamecode?server=3");
    bool stayed = false;
    int result = RunShell([&] {
        AnswerNextBox answer({GetParam().answer}, [&](const CCustomMessageBox&) {
            go = true;
            WaitUntil([&] { return LastNavigationUrl() == gameUrl; }, kDeadline);
            PumpEvents();
            stayed = Viewable(shell.get()) && Viewable(shell->LoginForm());
        });
        if (GetParam().byTheFormsButton) {
            const Point close{login_form::kCloseRect.x + login_form::kCloseRect.width / 2,
                              login_form::kCloseRect.y + login_form::kCloseRect.height / 2};
            ClickInWindow(shell->LoginForm()->NativeWindow(), close.x, close.y);
        } else {
            shell->SendSysCommand(SC_CLOSE);
        }
        WaitUntil([&] { return answer.Answered(); }, kDeadline);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shell->GetGameUrl(), GetParam().toTheGame ? gameUrl : "");
}

INSTANTIATE_TEST_SUITE_P(Answers, HandOverDuringTheQuestion,
                         ::testing::Values(HandOverCase{"OkLeaves", false, "Return", false},
                                           HandOverCase{"CancelGoesToTheGame", false, "Escape", true},
                                           HandOverCase{"CancelAtTheFormsButton", true, "Escape", true}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

std::vector<std::string> VisibleWindowsOf(const ChildProcess& child) {
    ProcessResult found = ChildProcess::Run(
        {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(child.Pid())}, {}, 5s);
    std::vector<std::string> windows;
    std::size_t start = 0;
    for (std::size_t end; (end = found.output.find('\n', start)) != std::string::npos; start = end + 1)
        windows.push_back(found.output.substr(start, end - start));
    return windows;
}

// In a program of its own: a declined close keeps it running, an accepted one ends the
// shell's run without a game URL, and the program with exit code 0.
TEST_F(LoginShell, AnAcceptedCloseEndsTheProcessWithZero) {
    ChildProcess program({TOLVIN_LOGIN_SHELL_PROGRAM}, {"TOLVIN_LOGIN_URL=" + pages.Url("/login")});
    ASSERT_TRUE(program.Started());
    std::string shellWindow;
    ASSERT_TRUE(WaitUntil(
        [&] {
            ProcessResult found = ChildProcess::Run({"/usr/bin/xdotool", "search", "--onlyvisible", "--pid",
                                                     std::to_string(program.Pid()), "--name", "《砚屿》微端"},
                                                    {}, 5s);
            shellWindow = found.output.substr(0, found.output.find('\n'));
            return found.exitCode == 0 && !shellWindow.empty() && VisibleWindowsOf(program).size() == 2;
        },
        kDeadline))
        << program.Output();
    ASSERT_TRUE(WaitUntil([&] { return pages.Count("/login") == 1; }, kDeadline));

    for (const char* answer : {"Escape", "Return"}) {
        ASSERT_TRUE(Xdotool({"windowactivate", "--sync", shellWindow}));
        ASSERT_TRUE(PressKeys({"alt+F4"}));
        ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsOf(program).size() == 3; }, kDeadline));
        ASSERT_TRUE(PressKeys({answer}));
        if (std::string(answer) == "Escape") {
            ASSERT_TRUE(WaitUntil([&] { return VisibleWindowsOf(program).size() == 2; }, kDeadline));
            EXPECT_TRUE(program.Running());
        }
    }
    EXPECT_EQ(program.WaitForExit(kDeadline), 0) << program.Output();
    EXPECT_EQ(program.Output().find("game url"), std::string::npos);
}

}  // namespace
