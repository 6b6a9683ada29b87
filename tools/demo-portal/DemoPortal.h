#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The demo portal: a small web server on a loopback address with the portal's login
// page, the game page it leads to and the version query. Tests run it on an
// ephemeral port and add pages of their own.
class DemoPortal {
public:
    // `siteFolder` holds the static site (login/, game/, help/).
    explicit DemoPortal(std::string siteFolder);
    ~DemoPortal();
    DemoPortal(const DemoPortal&) = delete;
    DemoPortal& operator=(const DemoPortal&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port) on a thread of its own.
    bool Start(int port = 0);
    void Stop();
    int Port() const;
    std::string Url(const std::string& path) const;

    // Serves `body` at `path` (exact match, any query), with `headers` ("Name", "value") besides.
    void AddPage(const std::string& path, const std::string& contentType, const std::string& body,
                 const std::vector<std::pair<std::string, std::string>>& headers = {});

    // Every request so far as "METHOD path?query", in arrival order.
    std::vector<std::string> Requests() const;
    int CountRequests(const std::string& pathAndQuery) const;

    // Each request is also written to standard output as it comes.
    void EchoRequests(bool on);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
