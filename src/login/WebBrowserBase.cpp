/*
 * Hosts one web view inside a dialog's child area and forwards the view's events to virtual
 * methods that a derived class overrides. The site rectangle is the shared state: before
 * activation it is only stored, afterwards each change moves, shows or hides the view. An empty
 * rectangle stands for hidden.
 */
#include "login/WebBrowserBase.h"

#include "platform/window/Dialog.h"
#include "uikit/OwnPages.h"

namespace {

constexpr const char* kWidgetName = "WebFormLogin";

}  // namespace

CWebBrowserBase::CWebBrowserBase()
    : m_view(WebViewOptions{.contextMenu = true,
                            .scrolling = false,
                            .still = true,
                            .loadingPage = own_pages::LoadingPage(),
                            .unreachablePage = own_pages::UnreachablePage,
                            .stoppedPage = own_pages::StoppedPage}) {
    m_view.OnBeforeNavigate([this](const std::string& url) { return OnBeforeNavigate2(url); });
    m_view.OnDocumentComplete([this](const std::string& url) { OnDocumentComplete(url); });
    // Frames report to the same handler as the page, so an override may run several times for one
    // page.
    m_view.OnFrameDocumentComplete([this](const std::string& url) { OnDocumentComplete(url); });
}

CWebBrowserBase::~CWebBrowserBase() = default;

bool CWebBrowserBase::Activate() {
    if (!m_view.HasWidget()) return false;
    Dialog* host = GetHWND();
    ChildArea* area = host != nullptr ? host->ClientArea() : nullptr;
    if (area == nullptr) return false;
    if (m_siteRect.IsEmpty()) m_siteRect = host->GetClientRect();
    // Tested after the window checks, so a repeated call still returns false once the host has no
    // client area.
    if (m_activated) return true;
    m_activated = true;
    m_view.Place(*area, m_siteRect, kWidgetName);
    m_view.SetVisible(!m_siteRect.IsEmpty());
    return true;
}

bool CWebBrowserBase::SetRect(const Rect& rect) {
    if (!m_activated) {
        m_siteRect = rect;
        return true;
    }
    Dialog* host = GetHWND();
    ChildArea* area = host != nullptr ? host->ClientArea() : nullptr;
    if (area == nullptr || !m_view.HasWidget()) return false;
    // An empty place hides the page; its document stays, loaded and live.
    if (!rect.IsEmpty()) m_view.Place(*area, rect, kWidgetName);
    m_view.SetVisible(!rect.IsEmpty());
    // A page that comes into sight takes the keyboard, for the field it put its cursor in.
    if (m_siteRect.IsEmpty() && !rect.IsEmpty()) m_view.Focus();
    // Stored last: the focus test above needs the old rectangle to tell a page coming into sight
    // from one that is only moved.
    m_siteRect = rect;
    return true;
}

bool CWebBrowserBase::Navigate(const std::string& url) {
    if (!m_view.HasWidget()) return false;
    m_view.Navigate(url);
    return true;
}

WebView* CWebBrowserBase::GetWebBrowser2() {
    return m_view.HasWidget() ? &m_view : nullptr;
}
