#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DemoPortal.h"
#include "platform/core/Geometry.h"
#include "support/ChildProcess.h"

namespace normal_mode {

using namespace std::chrono_literals;

constexpr auto kDeadline = 40s;
constexpr Rect kScreen{0, 0, 1600, 900};
// The login form and, inside it, the login page's submit button (the demo portal's page).
constexpr Size kLoginForm{1476, 684};
constexpr Point kSubmitInForm{458 + 309, 212 + 335};
inline const std::string kLoginPage = "/client/gamecode/tolvin/";
// The same page, which says when it is ready: once loaded and painted, it asks for kLoginReady.
inline const std::string kReadyLoginPage = "/client/gamecode/tolvin/ready/";
inline const std::string kLoginReady = "/ready?page=login";
// What it asks for at each press of a mouse button in it, and at each submit of its form.
inline const std::string kLoginPressed = "/ready?page=login&event=mousedown";
inline const std::string kLoginSubmitted = "/ready?page=login&event=submit";
constexpr const char* kXdotool = "/usr/bin/xdotool";
inline const std::string kGamePath = "/play_gamecode?server=1&gamecode=tolvin";

struct PlacedWindow {
    unsigned long id;
    Rect place;
};

// The viewable windows of process `pid`, with their places.
std::vector<std::pair<unsigned long, Rect>> WindowsOf(pid_t pid);
std::optional<PlacedWindow> WindowWithSize(pid_t pid, Size size);
std::optional<Rect> WindowOfSize(pid_t pid, Size size);

// The normal mode as a player starts it: the client program on the demo portal, in the
// temporary home of the tests.
class NormalMode : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Starts the client `program` on the login page at `loginPath`; true once its login
    // form shows.
    bool StartClient(const std::string& program = TOLVIN_EXE, const std::string& loginPath = kReadyLoginPage);
    // Starts the client and logs in; true once the game runs in the maximised frame.
    bool StartAndLogIn(const std::string& program = TOLVIN_EXE,
                       const std::string& loginPath = kReadyLoginPage);
    // Submits the login page in the login form, once the page says it is ready; true once the
    // game runs in the maximised frame.
    bool LogIn();
    // What a failed start leaves on the screen.
    std::string ClientWindows() const;
    // Waits for the confirmation box and clicks its OK button.
    bool Confirm();
    // Clicks the caption's switch-server button, once the frame takes clicks, and confirms.
    bool SwitchServer();
    // Alt+F4 goes to the active window: `window`, once the window manager has made it so. A
    // busy window manager may answer the request only at a later one.
    bool CloseByKeys(unsigned long window);

    static DemoPortal* portal;
    std::unique_ptr<ChildProcess> client;
    std::optional<PlacedWindow> form;
    std::optional<Rect> frame;
    unsigned long frameWindow = 0;
    // How far StartAndLogIn got.
    std::string stage;

private:
    // The login page's signals before this client started: the demo portal serves the whole suite.
    int m_readyBefore = 0;
    int m_pressedBefore = 0;
    int m_submittedBefore = 0;
};

}  // namespace normal_mode
