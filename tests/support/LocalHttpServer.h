#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/Wait.h"

// A real HTTP server on a loopback port, run on its own thread: an ephemeral port, or the
// one given, for a server that comes back where an earlier one was.
class LocalServer {
public:
    // `routes` sets the server up before it listens: a client that is already asking finds
    // every page from the first request on.
    explicit LocalServer(int port = 0, const std::function<void(httplib::Server&)>& routes = {}) {
        // One request a connection: a stop then waits for no idle kept-alive connection.
        m_server.set_keep_alive_max_count(1);
        if (routes) routes(m_server);
        if (port == 0)
            m_port = m_server.bind_to_any_port("127.0.0.1");
        else
            m_port = m_server.bind_to_port("127.0.0.1", port) ? port : 0;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        WaitUntil([this] { return m_server.is_running(); }, std::chrono::seconds(5));
    }
    ~LocalServer() {
        m_server.stop();
        m_thread.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& Server() { return m_server; }
    // Zero when the port could not be had.
    int Port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};
