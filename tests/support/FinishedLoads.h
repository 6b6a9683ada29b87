#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Signals.h"

class Dialog;

// The loads that the web view named `name` on `dialog` finishes from now on (the program
// names its views for inspection tools). They are heard after the program's own handlers:
// once a load is listed here, whatever the program does when a document completes is done.
// The client's own pages (loading, unreachable) are loads too, listed under the address
// they stand in for.
class FinishedLoads {
public:
    FinishedLoads(Dialog& dialog, const char* name);

    // Whether there is such a view.
    bool Following() const { return m_following; }
    // Runs the main loop until a load of `url` has finished, for `deadline` at the most.
    bool WaitFor(const std::string& url, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    const std::vector<std::string>& Urls() const { return m_urls; }

private:
    SignalConnections m_connections;
    std::vector<std::string> m_urls;
    bool m_following = false;
};
