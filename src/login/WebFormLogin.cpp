/*
 * Decides when the login page is visible by switching the site rectangle between empty and the
 * layout rectangle as documents commit and complete, and passes navigation starts to the host
 * dialog.
 */
#include "login/WebFormLogin.h"

#include <utility>

#include "install/LoginHousekeeping.h"
#include "login/GameUrl.h"
#include "login/LoginFormLayout.h"
#include "platform/window/Dialog.h"

WebFormLogin::WebFormLogin(Dialog* host, std::function<void()> placed)
    : m_host(host), m_placed(std::move(placed)) {
    if (WebView* view = GetWebBrowser2(); view != nullptr)
        view->OnDocumentCommitted([this] { OnDocumentCommitted(); });
}

void WebFormLogin::OnDocumentCommitted() {
    WebView* view = GetWebBrowser2();
    if (view == nullptr) return;
    // Once a document has completed, later commits of ordinary pages change nothing, so the page
    // stays in sight between documents.
    if (view->ShowsOwnPage())
        SetRect(LayoutRect());
    else if (!m_documentCompleted)
        SetRect(Rect{});
    else
        return;
    if (m_placed) m_placed();
}

void WebFormLogin::OnDocumentComplete(const std::string&) {
    m_documentCompleted = true;
    if (!m_housekeepingDone) {
        RunLoginHousekeeping();
        m_housekeepingDone = true;
    }
    SetRect(LayoutRect());
    if (m_placed) m_placed();
}

bool WebFormLogin::OnBeforeNavigate2(const std::string& url) {
    const bool cancel = IsGameUrl(url);
    if (m_host == nullptr) return cancel;
    // Set before the command is sent, because the host's handler reads the URL from there.
    SetLastNavigationUrl(url);
    m_host->SendCommand(login_form::ID_CHECK_GAME_URL);
    return cancel;
}
