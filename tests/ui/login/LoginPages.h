#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"

// A real local web server for the login tests: pages by path (any query), every request
// written down as "path?query".
class LoginPages {
public:
    LoginPages() {
        // The engine keeps its connections open; the server's end waits no longer than this.
        m_server.Server().set_keep_alive_timeout(1);
        m_server.Server().set_logger([this](const httplib::Request& request, const httplib::Response&) {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request.target);
        });
    }

    void Add(const std::string& path, const std::string& html) {
        m_server.Server().Get(path, [html](const httplib::Request&, httplib::Response& response) {
            response.set_header("Cache-Control", "no-store");
            response.set_content(html, "text/html; charset=utf-8");
        });
    }
    std::string Url(const std::string& path) const { return m_server.Url(path); }
    httplib::Server& Server() { return m_server.Server(); }

    // How many requests asked for exactly `target` ("path?query").
    int Count(const std::string& target) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const std::string& r : m_requests)
            n += r == target ? 1 : 0;
        return n;
    }
    // How many requests had a target that starts with `prefix`.
    int CountStarting(const std::string& prefix) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const std::string& r : m_requests)
            n += r.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    LocalServer m_server;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};
