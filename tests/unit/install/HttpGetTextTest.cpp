/*
 * Runs HttpGetText against servers inside the test process and compares the returned text byte for
 * byte. The fixture first clears the proxy variables, because the request takes its route from the
 * environment, and each test then asks a LocalServer route or a QuietSocket. The failures tried
 * here come back as the empty string, the same as an empty body, so the result alone does not tell
 * them apart.
 */
#include "install/HttpGetText.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/UniqueFd.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

// A loopback socket bound to a port: listening but never answering, or not listening
// at all (connections are refused).
struct QuietSocket {
    // The zeroed address leaves the port at 0, so the kernel picks a free one at bind and
    // getsockname reads back which it was.
    explicit QuietSocket(bool listening) : fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // The kernel completes connections to a listening socket without any accept, so a client
        // gets through and then waits. Without this call the bound port refuses.
        if (listening) listen(fd.get(), 4);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    UniqueFd fd;
    int port = 0;
};

class HttpText : public ::testing::Test {
protected:
    void SetUp() override {
        // Whatever proxy the machine names, loopback is reached directly.
        unsetenv("http_proxy");
        unsetenv("https_proxy");
        unsetenv("all_proxy");
        unsetenv("ALL_PROXY");
        setenv("no_proxy", "127.0.0.1,localhost", 1);
    }
    LocalServer m_server;
};

TEST_F(HttpText, ReturnsTheBodyOrNothing) {
    auto& s = m_server.Server();
    // The handler copies text and status, since it runs on a request, after this call's parameters
    // are gone.
    auto body = [](std::string text, int status = 200) {
        return [text, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(text, "text/plain");
        };
    };
    s.Get("/missing", body("not here", 404));
    s.Get("/failed", body("server trouble", 500));
    s.Get("/empty", body(""));
    s.Get("/1023", body(std::string(1023, 'a')));
    s.Get("/1024", body(std::string(1024, 'b')));
    s.Get("/5000", body(std::string(5000, 'c')));
    s.Get("/huge", body(std::string(100000, 'd')));
    s.Get("/chinese", body("\xE7\xA0\x9A\xE5\xB1\xBF"));
    s.Get("/latin1", body("caf\xE9!"));
    // The explicit length of 12 keeps the zero byte and the five letters after it in the body.
    s.Get("/nul", body(std::string("before\0after", 12)));
    s.Get("/moved",
          [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(m_server.Url("/1023")); });
    s.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });

    // Of the 100000 bytes sent, the first 65536 are expected. The lone byte E9 is not valid UTF-8
    // and becomes EF BF BD, while the "!" after it survives. Text ends at the first zero byte.
    struct Case {
        const char* path;
        std::string text;
    } cases[] = {
        {"/missing", ""},
        {"/failed", ""},
        {"/empty", ""},
        {"/1023", std::string(1023, 'a')},
        {"/1024", std::string(1024, 'b')},
        {"/5000", std::string(5000, 'c')},
        {"/huge", std::string(65536, 'd')},
        {"/chinese", "\xE7\xA0\x9A\xE5\xB1\xBF"},
        {"/latin1", "caf\xEF\xBF\xBD!"},
        {"/nul", "before"},
        {"/moved", std::string(1023, 'a')},
        {"/agent", "tolvin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpGetText(m_server.Url(c.path)), c.text) << c.path;
}

TEST_F(HttpText, NoAnswerGivesTheEmptyString) {
    QuietSocket refused(false);
    EXPECT_EQ(HttpGetText(refused.Url()), "");
    EXPECT_EQ(HttpGetText("not a url"), "");
    // This file exists on an ordinary Linux system, so a client that accepted the scheme would
    // return its text.
    EXPECT_EQ(HttpGetText("file:///etc/passwd"), "") << "only http and https";
    EXPECT_EQ(HttpGetText(""), "");
}

TEST_F(HttpText, AServerThatNeverAnswersIsGivenUpOnInSeconds) {
    QuietSocket silent(true);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpGetText(silent.Url()), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(HttpText, TheEnvironmentsProxyIsUsed) {
    LocalServer proxy;
    proxy.Server().Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("via proxy for " + req.path, "text/plain");
    });
    // SetUp sets this again before the next test, so only http_proxy has to be taken back below.
    unsetenv("no_proxy");
    setenv("http_proxy", proxy.Url("").c_str(), 1);
    // The name is never looked up: only the proxy sees it.
    std::string text = HttpGetText("http://portal.invalid/report");
    unsetenv("http_proxy");
    EXPECT_EQ(text, "via proxy for http://portal.invalid/report");
}

}  // namespace
