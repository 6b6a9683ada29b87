#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/NativeWindow.h"

class ChildArea;

// How a view differs from the game's.
struct WebViewOptions {
    // The engine's own context menu on a right click; a game page gets none.
    bool contextMenu = false;
    // Scroll bars, and scrolling by the player, for a document larger than the view; a
    // form of fixed size has neither.
    bool scrolling = true;
    // A page that does not animate, such as a login form (see PageRendering.h).
    bool still = false;
    // The client's own page while the first document is pending; none when empty.
    std::string loadingPage{};
    // The client's own page, made for the address, in place of a main document that could
    // not be loaded; meanwhile the view tries that address again by itself, each pause
    // longer than the last. Without it the engine shows its own page and waits.
    std::function<std::string(const std::string& url)> unreachablePage{};
    // The client's own page, made for the address, in place of a page whose web process
    // died again within a minute of the reload that followed its first death. Without it
    // such a page stays empty.
    std::function<std::string(const std::string& url)> stoppedPage{};
};

// A web page view (WebKitWebView) set up for a game: media may play without a click;
// WebGL and accelerated canvases only where a usable GPU is (PageRendering.h); the page's
// own full screen makes our top-level window full screen (inside a host's window, where no
// window manager is, it fills our window) and OnFullScreen tells of it; no context menu
// unless the options ask for one; and no window of its own for pages that ask for one: web
// addresses go to the user's default browser, every other request is refused. What shows
// while a page is pending, unreachable or after its web process died is PageLoadLogic's.
//
// Every view is related to the first view of the process that is still alive, so
// that the login page and the game page share one web process.
//
// The object outlives its widget: when the window that holds the widget is
// destroyed, the view's operations become no-ops until its owner deletes it.
class WebView {
public:
    explicit WebView(const WebViewOptions& options = {});
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Puts the widget on `area` at `rect`, or moves it there; the widget is named
    // `name` for inspection tools.
    void Place(ChildArea& area, const Rect& rect, const char* name);
    void Navigate(const std::string& url);
    void Reload();
    // Shows or hides the widget where it was placed; a hidden page keeps loading and
    // keeps its document.
    void SetVisible(bool visible);
    // Draws the shown widget, or keeps it out of sight at its place and size: its page
    // lays out at that size from its first line of script, and nothing waits for it to draw.
    void SetDrawn(bool drawn);
    // Shown and drawn.
    bool IsVisible() const;
    // Gives the page the keyboard focus inside its window.
    void Focus();
    std::string CurrentUrl() const;
    // One of the client's own pages of the options is the document shown.
    bool ShowsOwnPage() const;
    // Silences every sound of the page, or gives it back.
    void SetMuted(bool muted);
    bool IsMuted() const;
    // Ends the page's own full screen, when it has one.
    void LeaveFullScreen();

    bool HasWidget() const;
    void DestroyWidget();

    // A navigation is about to start, in the page or any of its frames; returning
    // true cancels it.
    void OnBeforeNavigate(std::function<bool(const std::string& url)> handler);
    // A new document has replaced the page's last one (a page, the engine's error page or
    // one of the client's own); it loads and paints from here on.
    void OnDocumentCommitted(std::function<void()> handler);
    // A document has finished loading; a load that never committed one (a cancelled
    // navigation, say) is none, and neither is one of the client's own pages.
    void OnDocumentComplete(std::function<void(const std::string& url)> handler);
    // A document inside a frame of the page has finished loading (its load event).
    void OnFrameDocumentComplete(std::function<void(const std::string& url)> handler);
    // A click in the page landed on a link or inside one; `href` is the nearest
    // link's href attribute as written.
    void OnLinkClicked(std::function<void(const std::string& href)> handler);
    // The page has entered (true) or left its own full screen (a game's full-screen
    // button, Escape): the engine makes our top-level window full screen meanwhile.
    void OnFullScreen(std::function<void(bool entered)> handler);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
