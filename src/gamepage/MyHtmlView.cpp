/*
 * Shows the game page in a WebView placed on a parent area, with the program's own pages for
 * unreachable and stopped loads.
 */
#include "gamepage/MyHtmlView.h"

#include "platform/core/Trace.h"
#include "uikit/OwnPages.h"

CMyHtmlView::CMyHtmlView()
    : m_browser(WebViewOptions{.unreachablePage = own_pages::UnreachablePage,
                               .stoppedPage = own_pages::StoppedPage}) {
    m_browser.OnLinkClicked([](const std::string& href) { Trace("单击事件:" + href + "\r\n"); });
}

void CMyHtmlView::Create(ChildArea& parent) {
    m_parent = &parent;
    m_browser.Place(parent, Rect{}, "MyWebBrowser");
}

void CMyHtmlView::Navigate(const std::string& url) {
    m_browser.Navigate(url);
}

void CMyHtmlView::Refresh() {
    m_browser.Reload();
}

void CMyHtmlView::MoveWindow(const Rect& rect) {
    // Placing the browser again on the same parent moves it; before Create there is no parent and
    // the call does nothing.
    if (m_parent != nullptr) m_browser.Place(*m_parent, rect, "MyWebBrowser");
}

void CMyHtmlView::DestroyWindow() {
    m_browser.DestroyWidget();
}
