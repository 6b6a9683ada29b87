#pragma once

#include <functional>
#include <string>

#include "login/WebBrowserBase.h"

// The browser site of the login form: the page loads hidden and each completed document
// shows it at the layout rectangle; the client's own pages (loading, unreachable) show at
// once, and the portal's first document hides again until it is complete; the first one also runs the login
// housekeeping, once for this site. Every navigation start is handed to the host as ID_CHECK_GAME_URL, after
// the address has become the last navigation URL; a navigation to the game URL is
// cancelled here, so that the login page never goes there itself.
class WebFormLogin : public CWebBrowserBase {
public:
    // `placed` runs after each completed document, and each change above, has placed the page.
    explicit WebFormLogin(Dialog* host, std::function<void()> placed = {});

    Dialog* GetHWND() const override { return m_host; }
    void OnDocumentComplete(const std::string& url) override;
    bool OnBeforeNavigate2(const std::string& url) override;

private:
    void OnDocumentCommitted();

    Dialog* m_host;
    std::function<void()> m_placed;
    bool m_housekeepingDone = false;
    bool m_documentCompleted = false;
};
