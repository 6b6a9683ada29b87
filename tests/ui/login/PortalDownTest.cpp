#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "app/DataFolder.h"
#include "login/LoginFormLayout.h"
#include "login/LoginPopupDlg.h"
#include "login/LoginShell.h"
#include "platform/system/Toolkit.h"
#include "support/LocalHttpServer.h"
#include "support/LoopbackListener.h"
#include "support/RecordingDialog.h"
#include "support/ScreenPixels.h"
#include "support/UiWait.h"
#include "support/Wait.h"
#include "support/XInput.h"
#include "uikit/OwnPages.h"

namespace {

using namespace std::chrono_literals;
using namespace login_form;

constexpr auto kDeadline = 20s;
constexpr Point kShellAt{60, 80};
constexpr std::uint32_t kShellColour = 0x3366CC;
constexpr std::uint32_t kPageColour = 0x2E8B57;
const Rect kPage = PageRect({0, 0, kSize.width, kSize.height});
const Point kInPage{kPage.x + 5, kPage.y + 5};
const Point kRetryButton{kPage.x + kPage.width / 2,
                         kPage.y + kPage.height / 2 + own_pages::kRetryBelowMiddle};

// The portal's login page, which tells its server when it has loaded.
constexpr const char* kLoginPage = R"(<!DOCTYPE html><html><body style="margin:0;background:#2e8b57">
<script>addEventListener('load', () => fetch('/probe?loaded'));</script></body></html>)";

// A portal that answers only what a link in a page asks for (Sec-Fetch-Site "cross-site":
// our own page's retry link) and what the login page fetches; the client's own attempts
// ("none") find their connection reset, so they keep failing.
class LinkOnlyPortal {
public:
    explicit LinkOnlyPortal(std::string page) : m_page(std::move(page)) {
        LoopbackListener listener = ListenOnLoopback();
        m_socket = listener.socket;
        m_port = listener.port;
        if (m_port == 0) return;
        m_thread = std::thread([this] {
            for (int connection; (connection = accept(m_socket, nullptr, nullptr)) >= 0;)
                Serve(connection);
        });
    }
    ~LinkOnlyPortal() {
        shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        close(m_socket);
    }
    LinkOnlyPortal(const LinkOnlyPortal&) = delete;
    LinkOnlyPortal& operator=(const LinkOnlyPortal&) = delete;

    int Port() const { return m_port; }
    int Dropped() const { return m_dropped; }
    bool Loaded() const { return m_loaded; }

private:
    void Serve(int connection) {
        // A connection the engine opens ahead and leaves idle must not hold up the next one.
        const timeval idle{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        std::string request;
        char buffer[4096];
        for (ssize_t n; request.find("\r\n\r\n") == std::string::npos &&
                        (n = recv(connection, buffer, sizeof buffer, 0)) > 0;)
            request.append(buffer, static_cast<std::size_t>(n));
        std::string lower = request;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string body;
        if (lower.rfind("get /login ", 0) == 0 &&
            lower.find("\r\nsec-fetch-site: cross-site\r\n") != std::string::npos) {
            body = m_page;
        } else if (lower.rfind("get /probe?loaded ", 0) == 0) {
            m_loaded = true;
        } else {
            if (lower.rfind("get /login ", 0) == 0) ++m_dropped;
            const linger reset{1, 0};
            setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            close(connection);
            return;
        }
        const std::string response =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        send(connection, response.data(), response.size(), MSG_NOSIGNAL);
        close(connection);
    }

    std::string m_page;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<int> m_dropped{0};
    std::atomic<bool> m_loaded{false};
    std::thread m_thread;
};

class StandInShell : public RecordingDialog, public CLoginShell {
public:
    StandInShell() : RecordingDialog({1176, 684}, kShellColour) {}
    void EndLogin(const std::string&) override { EndDialog(0); }
    void AskToLeave() override {}
};

// The login form on a portal that is down, slow or back: its address stays, the server
// behind it comes and goes.
class PortalDown : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitToolkit()); }

    void SetUp() override {
        std::filesystem::create_directories(GetDataFolder() + "res");
        // A port that was just free: a server held it and let it go.
        port = LocalServer().Port();
        ASSERT_NE(port, 0);
        setenv("TOLVIN_LOGIN_URL", ("http://127.0.0.1:" + std::to_string(port) + "/login").c_str(), 1);
        ASSERT_TRUE(shell.ShowAt(kShellAt));
    }
    void TearDown() override {
        released = true;
        form.reset();
        portal.reset();
        unsetenv("TOLVIN_LOGIN_URL");
        PumpEvents();
    }

    void OpenForm() {
        form = std::make_unique<CLoginPopupDlg>(&shell);
        ASSERT_TRUE(form->Create(&shell));
        form->PlaceOverShell();
    }
    // The portal comes up on its port; `hold` keeps its login page until released.
    void StartPortal(bool hold = false) {
        portal = std::make_unique<LocalServer>(port, [this, hold](httplib::Server& server) {
            // The engine keeps its connections open; the server's end waits no longer than this.
            server.set_keep_alive_timeout(1);
            server.Get("/login", [this, hold](const httplib::Request&, httplib::Response& response) {
                if (hold) {
                    held = true;
                    WaitUntil([this] { return released.load(); }, kDeadline);
                }
                response.set_header("Cache-Control", "no-store");
                response.set_content(kLoginPage, "text/html; charset=utf-8");
            });
            server.Get("/probe", [this](const httplib::Request& request, httplib::Response&) {
                if (request.target == "/probe?loaded") loaded = true;
            });
        });
        ASSERT_EQ(portal->Port(), port);
    }

    std::uint32_t At(Point inForm) { return ScreenPixel(kShellAt.x + inForm.x, kShellAt.y + inForm.y); }
    bool Shows(Point inForm, std::uint32_t colour) {
        return WaitUntil([&] { return At(inForm) == colour; }, kDeadline);
    }
    bool LoginPageShown() {
        return WaitUntil([&] { return loaded.load(); }, kDeadline) && Shows(kInPage, kPageColour);
    }

    int port = 0;
    StandInShell shell;
    std::unique_ptr<CLoginPopupDlg> form;
    std::unique_ptr<LocalServer> portal;
    std::atomic<bool> loaded{false};
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
};

// Nothing listens at first: the client's page says so, and the login page follows by
// itself once the portal is there.
TEST_F(PortalDown, TheLoginPageComesByItselfOnceThePortalAnswers) {
    OpenForm();
    ASSERT_TRUE(Shows(kInPage, own_pages::kUnreachableBackground)) << std::hex << At(kInPage);
    StartPortal();
    EXPECT_TRUE(LoginPageShown()) << std::hex << At(kInPage);
}

// A portal that holds its answer: the loading page stands in the page's place meanwhile.
TEST_F(PortalDown, AHeldAnswerShowsTheLoadingPageUntilItComes) {
    StartPortal(true);
    OpenForm();
    EXPECT_TRUE(WaitUntil([&] { return held && At(kInPage) == own_pages::kLoadingBackground; }, kDeadline))
        << std::hex << At(kInPage);
    released = true;
    EXPECT_TRUE(LoginPageShown()) << std::hex << At(kInPage);
}

// The client's page takes clicks on its button, which asks the portal again at once, from
// the page: a portal that refuses the client's own attempts answers that request only.
TEST_F(PortalDown, TheRetryButtonAsksThePortalAgainFromThePage) {
    LinkOnlyPortal linkOnly(kLoginPage);
    ASSERT_NE(linkOnly.Port(), 0);
    setenv("TOLVIN_LOGIN_URL", ("http://127.0.0.1:" + std::to_string(linkOnly.Port()) + "/login").c_str(), 1);
    OpenForm();
    ASSERT_TRUE(Shows(kRetryButton, own_pages::kRetryFace)) << std::hex << At(kRetryButton);
    ASSERT_GT(linkOnly.Dropped(), 0);
    ASSERT_TRUE(ClickInWindow(form->NativeWindow(), kRetryButton.x, kRetryButton.y));
    EXPECT_TRUE(WaitUntil([&] { return linkOnly.Loaded(); }, kDeadline));
    EXPECT_TRUE(Shows(kInPage, kPageColour)) << std::hex << At(kInPage);
}

}  // namespace
