#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/Wait.h"

// A real HTTP server on an ephemeral loopback port, run on its own thread.
class LocalServer {
public:
    LocalServer() {
        // One request a connection: a stop then waits for no idle kept-alive connection.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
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
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};
