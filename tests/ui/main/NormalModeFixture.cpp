/*
 * Drives the client program through real windows and mouse clicks, from its login form to the game
 * frame and the confirmation box. The suite set-up starts one demo portal, which serves a login
 * page with a script added that reports its state through requests. The waits then poll two
 * sources: the portal's request counts and the window list that xdotool gives for the client's
 * process. StartClient must succeed before LogIn, as LogIn clicks in the form found there, and
 * LogIn before SwitchServer, which clicks in the frame found there.
 */
#include "NormalModeFixture.h"

#include <cstdlib>
#include <sstream>

#include "platform/system/Toolkit.h"
#include "support/ScreenPixels.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "support/XvfbSession.h"
#include "uikit/MessageBoxLayout.h"

namespace normal_mode {

namespace {

// Gives 0 when xdotool prints no number.
unsigned long FocusedWindow() {
    return std::strtoul(ChildProcess::Run({kXdotool, "getwindowfocus"}, {}, 5s).output.c_str(), nullptr, 10);
}

}  // namespace

std::vector<std::pair<unsigned long, Rect>> WindowsOf(pid_t pid) {
    ProcessResult found =
        ChildProcess::Run({kXdotool, "search", "--onlyvisible", "--pid", std::to_string(pid)}, {}, 5s);
    std::vector<std::pair<unsigned long, Rect>> windows;
    std::istringstream lines(found.output);
    unsigned long id = 0;
    // A window that is gone or no longer viewable by the time its place is asked for is left out.
    while (lines >> id)
        if (std::optional<Rect> place = ViewableRect(id)) windows.emplace_back(id, *place);
    return windows;
}

// Compares the size exactly and ignores the position; with several windows of that size, the first
// one listed wins.
std::optional<PlacedWindow> WindowWithSize(pid_t pid, Size size) {
    for (const auto& [id, place] : WindowsOf(pid))
        if (place.width == size.width && place.height == size.height) return PlacedWindow{id, place};
    return std::nullopt;
}

std::optional<Rect> WindowOfSize(pid_t pid, Size size) {
    std::optional<PlacedWindow> window = WindowWithSize(pid, size);
    return window ? std::optional<Rect>(window->place) : std::nullopt;
}

DemoPortal* NormalMode::portal = nullptr;

void NormalMode::SetUpTestSuite() {
    ASSERT_TRUE(UiSession().StartTray());
    ASSERT_TRUE(InitToolkit());
    portal = new DemoPortal(TOLVIN_DEMO_SITE);
    ASSERT_TRUE(portal->Start());
    std::string page = ReadTextFile(std::string(TOLVIN_DEMO_SITE) + kLoginPage + "index.html");
    // Without this check, a page lacking the tag would make the insert below throw, as npos lies
    // past the end of the string.
    ASSERT_NE(page.rfind("</body>"), std::string::npos);
    // Each of the page's events asks for its address; a login that goes nowhere then tells
    // what became of the clicks.
    auto askOn = [](const std::string& event, const std::string& address) {
        // The final true asks for the capture phase, so the window hears the event before the
        // page's own handlers can stop it.
        return "addEventListener('" + event + "', () => fetch('" + address + "'), true);\n";
    };
    // A frame callback runs before its frame is painted; the second, nested one runs in the next
    // frame, when the first has had its turn to paint.
    page.insert(
        page.rfind("</body>"),
        "<script>addEventListener('load', () => requestAnimationFrame(() => requestAnimationFrame(() =>\n"
        "    fetch('" +
            kLoginReady + "'))));\n" + askOn("mousedown", kLoginPressed) + askOn("submit", kLoginSubmitted) +
            "</script>\n");
    portal->AddPage(kReadyLoginPage, "text/html; charset=utf-8", page);
    portal->AddPage("/ready", "text/plain", "");
}

void NormalMode::TearDownTestSuite() {
    // Deleting null does nothing, so this also works when the set-up stopped before it made the
    // portal.
    delete portal;
    portal = nullptr;
}

bool NormalMode::StartClient(const std::string& program, const std::string& loginPath) {
    // The counts are taken before the process starts, so a quick first request isn't missed. -1
    // marks a page without the ready signal, for which LogIn skips that wait.
    m_readyBefore = loginPath == kReadyLoginPage ? portal->CountRequests(kLoginReady) : -1;
    m_pressedBefore = portal->CountRequests(kLoginPressed);
    m_submittedBefore = portal->CountRequests(kLoginSubmitted);
    client = std::make_unique<ChildProcess>(
        std::vector<std::string>{program},
        std::vector<std::string>{"TOLVIN_LOGIN_URL=" + portal->Url(loginPath)});
    if (!WaitUntil([&] { return (form = WindowWithSize(client->Pid(), kLoginForm)).has_value(); },
                   kDeadline)) {
        stage = "no login form; " + ClientWindows();
        return false;
    }
    return true;
}

bool NormalMode::StartAndLogIn(const std::string& program, const std::string& loginPath) {
    return StartClient(program, loginPath) && LogIn();
}

bool NormalMode::LogIn() {
    if (m_readyBefore >= 0 &&
        !WaitUntil([&] { return portal->CountRequests(kLoginReady) > m_readyBefore; }, kDeadline)) {
        stage = "the login page never said it was ready; " + ClientWindows();
        return false;
    }
    // A click may still come before the page's form takes it: it goes again until it leads on.
    // Each goes where the form is then: the form found at its first place may still be on its
    // way over the shell.
    int before = portal->CountRequests(kGamePath);
    // The offset in the form is 767, 547, so a form at 62, 108 is clicked at 829, 655. Each click
    // gets two seconds to raise the game's request count before the next.
    if (!WaitUntil(
            [&] {
                std::optional<Rect> place = ViewableRect(form->id);
                return place && ClickAt(place->x + kSubmitInForm.x, place->y + kSubmitInForm.y) &&
                       WaitUntil([&] { return portal->CountRequests(kGamePath) > before; }, 2s);
            },
            kDeadline)) {
        stage = "the login never led to the game; the page saw " +
                std::to_string(portal->CountRequests(kLoginPressed) - m_pressedBefore) + " presses and " +
                std::to_string(portal->CountRequests(kLoginSubmitted) - m_submittedBefore) + " submits; " +
                ClientWindows() + "; " + PointerReport();
        return false;
    }
    // Set ahead of the wait and kept on success too, so stage tells something only after a false
    // result.
    stage = "no maximised frame";
    return WaitUntil(
        [&] {
            std::optional<PlacedWindow> found =
                WindowWithSize(client->Pid(), {kScreen.width, kScreen.height});
            if (!found) return false;
            frame = found->place;
            frameWindow = found->id;
            return true;
        },
        kDeadline);
}

std::string NormalMode::ClientWindows() const {
    std::string text = "windows:";
    for (const auto& [id, place] : WindowsOf(client->Pid()))
        text += " " + std::to_string(place.width) + "x" + std::to_string(place.height) + "+" +
                std::to_string(place.x) + "+" + std::to_string(place.y) + " (window " + std::to_string(id) +
                ")";
    return text + (client->Running() ? " (running)" : " (ended)");
}

bool NormalMode::Confirm() {
    std::optional<Rect> box;
    if (!WaitUntil([&] { return (box = WindowOfSize(client->Pid(), message_box::kSize)).has_value(); },
                   kDeadline))
        return false;
    const Rect ok = message_box::kButtons[0].rect;
    // Aims at the middle of the button, whose rectangle is relative to the box.
    return ClickAt(box->x + ok.x + ok.width / 2, box->y + ok.y + ok.height / 2);
}

bool NormalMode::SwitchServer() {
    return WaitUntil(
               [&] {
                   // Measured from the frame's right edge: a frame at 0, 0 that is 1600 wide is
                   // clicked at 1107, 15. The click is repeated until the box shows.
                   return ClickAt(frame->Right() - 522 + 29, frame->y + 3 + 12) &&
                          WaitUntil(
                              [&] { return WindowOfSize(client->Pid(), message_box::kSize).has_value(); },
                              2s);
               },
               kDeadline) &&
           Confirm();
}

bool NormalMode::CloseByKeys(unsigned long window) {
    return WaitUntil(
               [&] {
                   // The focus is read again after the activation, since the keys go to whichever
                   // window holds it.
                   return FocusedWindow() == window ||
                          (Xdotool({"windowactivate", "--sync", std::to_string(window)}) &&
                           FocusedWindow() == window);
               },
               kDeadline) &&
           PressKeys({"alt+F4"});
}

}  // namespace normal_mode
