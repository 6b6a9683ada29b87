#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/web/WebView.h"

class Dialog;

// A web page set into one of our windows as a child, placed by a rectangle in that
// window's client coordinates, with the engine's own context menu. A derived class names
// the window and hears of every completed document and of every navigation about to
// start. A page that asks for a new window gets none: a web address goes to the user's
// default browser, anything else is refused.
class CWebBrowserBase {
public:
    CWebBrowserBase();
    virtual ~CWebBrowserBase();
    CWebBrowserBase(const CWebBrowserBase&) = delete;
    CWebBrowserBase& operator=(const CWebBrowserBase&) = delete;

    // The window the page lives in; none here, so a usable site names one.
    virtual Dialog* GetHWND() const { return nullptr; }
    // Each completed document, those inside frames included.
    virtual void OnDocumentComplete(const std::string& /*url*/) {}
    // A navigation of the page or of a frame is about to start; returning true cancels it
    // and keeps the page where it is.
    virtual bool OnBeforeNavigate2(const std::string& /*url*/) { return false; }

    // Puts the page into the window at the site rectangle, or over the whole client area
    // when that is empty. False without a window or a page; later calls change nothing.
    bool Activate();
    // Before activation only keeps `rect`; after it, moves the page there at once. An
    // empty rectangle hides the page without dropping it. False when the page has gone.
    bool SetRect(const Rect& rect);
    // Starts loading `url`; false when the page has gone.
    bool Navigate(const std::string& url);

    // Where the owner wants the page once it is ready; a derived class applies it.
    void SetLayoutRect(const Rect& rect) { m_layoutRect = rect; }
    const Rect& LayoutRect() const { return m_layoutRect; }
    // Where the page is, or will be once activated.
    const Rect& SiteRect() const { return m_siteRect; }
    bool IsActivated() const { return m_activated; }

    // The web view, for what only it can do; null once its widget has gone.
    WebView* GetWebBrowser2();

private:
    WebView m_view;
    Rect m_siteRect;
    bool m_activated = false;
    Rect m_layoutRect;
};
