/*
 * Runs an httplib server on a background thread and records the requests it answers. The
 * constructor registers the routes and the logger, Start binds the port and launches the thread,
 * and Stop ends and joins it. Handlers and logger run on the server's threads, while the query
 * methods run on the caller's, so the request list they share is guarded by a mutex.
 */
#include "DemoPortal.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kLoginPath = "/client/gamecode/tolvin/";
constexpr const char* kClientVersion = "1.0.0.1";

// Reads the file whole, in binary; one that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

struct DemoPortal::Parts {
    std::string site;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the server's threads read it while the owner may switch it.
    std::atomic<bool> echo{false};
    mutable std::mutex mutex;
    std::vector<std::string> requests;
};

DemoPortal::DemoPortal(std::string siteFolder) : m_parts(std::make_unique<Parts>()) {
    m_parts->site = std::move(siteFolder);
    httplib::Server& server = m_parts->server;
    // One request a connection, closed with "Connection: close": a stop then waits for no idle
    // kept-alive connection, and a client never sends on a connection that times out under it.
    server.set_keep_alive_max_count(1);
    server.set_mount_point("/", m_parts->site);
    server.Get(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_redirect(kLoginPath); });
    // The address the login ends at; it carries the chosen server in its query.
    server.Get("/play_gamecode", [this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "no-store");
        // Read anew for each request, so an edited page shows without a restart.
        response.set_content(ReadFile(m_parts->site + "/game/index.html"), "text/html; charset=utf-8");
    });
    server.Get("/getClientVersion.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kClientVersion, "text/plain");
    });
    server.set_logger([this](const httplib::Request& request, const httplib::Response&) {
        std::string line = request.method + " " + request.target;
        if (m_parts->echo) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
        // Taken after the printing, so slow output does not hold up Requests or CountRequests.
        std::lock_guard lock(m_parts->mutex);
        m_parts->requests.push_back(std::move(line));
    });
}

DemoPortal::~DemoPortal() {
    // The thread must be joined before m_parts goes: it uses the server inside, and destroying a
    // joinable std::thread terminates the program.
    Stop();
}

bool DemoPortal::Start(int port) {
    httplib::Server& server = m_parts->server;
    // Binding happens on the caller's thread, so a port in use is reported at once and Url is
    // right as soon as Start returns. A failure leaves -1 here.
    m_parts->port = port == 0 ? server.bind_to_any_port("127.0.0.1")
                              : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_parts->port <= 0) return false;
    m_parts->thread = std::thread([&server] { server.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits up to five seconds for the thread to begin accepting, so that a caller can send its
    // first request straight after a true result.
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server.is_running();
}

void DemoPortal::Stop() {
    m_parts->server.stop();
    // The check lets Stop run twice, or after a Start that never launched the thread.
    if (m_parts->thread.joinable()) m_parts->thread.join();
}

int DemoPortal::Port() const {
    return m_parts->port;
}

std::string DemoPortal::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_parts->port) + path;
}

void DemoPortal::AddPage(const std::string& path, const std::string& contentType, const std::string& body,
                         const std::vector<std::pair<std::string, std::string>>& headers) {
    // The handler keeps copies, since it outlives the arguments of this call.
    m_parts->server.Get(path,
                        [contentType, body, headers](const httplib::Request&, httplib::Response& response) {
                            response.set_header("Cache-Control", "no-store");
                            for (const auto& [name, value] : headers)
                                response.set_header(name, value);
                            response.set_content(body, contentType.c_str());
                        });
}

std::vector<std::string> DemoPortal::Requests() const {
    std::lock_guard lock(m_parts->mutex);
    return m_parts->requests;
}

int DemoPortal::CountRequests(const std::string& pathAndQuery) const {
    std::lock_guard lock(m_parts->mutex);
    // Compares whole lines, query included: "/a?x=1" counts "GET /a?x=1" but neither "GET /a" nor
    // "POST /a?x=1".
    return static_cast<int>(
        std::count(m_parts->requests.begin(), m_parts->requests.end(), "GET " + pathAndQuery));
}

void DemoPortal::EchoRequests(bool on) {
    m_parts->echo = on;
}
