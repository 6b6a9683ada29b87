#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/NativeWindow.h"

class ChildArea;

// A web page view (WebKitWebView) set up for a game: WebGL on, media may play
// without a click, the page's own full-screen request stays inside the view, no
// context menu, and no window of its own for pages that ask for one: web addresses
// go to the user's default browser, every other request is refused.
//
// The object outlives its widget: when the window that holds the widget is
// destroyed, the view's operations become no-ops until its owner deletes it.
class WebView {
public:
    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Puts the widget on `area` at `rect`, or moves it there; the widget is named
    // `name` for inspection tools.
    void Place(ChildArea& area, const Rect& rect, const char* name);
    void Navigate(const std::string& url);
    void Reload();
    // Gives the page the keyboard focus inside its window.
    void Focus();
    std::string CurrentUrl() const;

    bool HasWidget() const;
    void DestroyWidget();

    // A navigation is about to start, in the page or any of its frames; returning
    // true cancels it.
    void OnBeforeNavigate(std::function<bool(const std::string& url)> handler);
    // A document has finished loading.
    void OnDocumentComplete(std::function<void(const std::string& url)> handler);
    // A click in the page landed on a link or inside one; `href` is the nearest
    // link's href attribute as written.
    void OnLinkClicked(std::function<void(const std::string& href)> handler);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Where every web view keeps its website data and its disk cache; call before the
// first view is made. Without it the web engine's own defaults apply.
void SetWebStorageFolders(const std::string& dataFolder, const std::string& cacheFolder);

// The folder of the web engine's disk cache as set above; empty when it was not.
std::string WebCacheFolder();
