#pragma once

#include <string>

#include "gamepage/GamePageView.h"
#include "platform/web/WebView.h"

class ChildArea;

// The game page view: a web view that lives as a plain child of one of our windows.
// Pages that want a new window get the user's default browser instead (web
// addresses only), Tab moves through the page, there is no context menu, and every
// click on a link is traced with the link's href.
class CMyHtmlView : public GamePageView {
public:
    CMyHtmlView();

    // The child window "MyWebBrowser" on `parent`, with an empty rectangle until
    // its owner moves it.
    void Create(ChildArea& parent);

    void Navigate(const std::string& url) override;
    // Reloads the page (the browser's Refresh).
    void Refresh() override;
    void MoveWindow(const Rect& rect) override;
    void DestroyWindow() override;

    bool HasWindow() const { return m_browser.HasWidget(); }
    // The browser inside, for owners that follow its navigation.
    WebView& Browser() { return m_browser; }

private:
    WebView m_browser;
    ChildArea* m_parent = nullptr;
};
